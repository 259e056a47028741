#include "FirebaseService.h"

#include "FirestorePath.h"
#include "ScreenNotificationNames.h"
#include "UserAuthentication.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcFirebaseService, "hv.firebase.service", QtInfoMsg)

} // namespace

FirebaseService::FirebaseService(Firestore& firestore, FirebaseAuth& auth, FirebaseTokenRequest::Function requestToken,
                                 FirebaseSnapshotHandlers handlers, User user, ErrorSender errorSender,
                                 NotificationCenter& center, Clock& clock)
    : m_firestore(firestore), m_auth(auth), m_requestToken(std::move(requestToken)), m_handlers(std::move(handlers)),
      m_user(std::move(user)), m_errorSender(std::move(errorSender)), m_center(center), m_clock(clock) {}

FirebaseService::~FirebaseService() {
    if (m_retryTimer != 0)
        m_clock.cancel(m_retryTimer);
    removeListeners();
    if (m_notificationCenter)
        m_notificationCenter->removeManager();
}

void FirebaseService::start() {
    m_observations.push_back(m_center.addObserver(QString::fromLatin1(User::LoggedInChangedNotification),
                                                  [this](const Notification& n) { loginChanged(n); }));
    m_observations.push_back(
        m_center.addObserver(QString::fromLatin1(UserAuthentication::VPNAccountDidChangeNotification),
                             [this](const Notification& n) { vpnAccountChanged(n); }));
    if (m_user.loggedIn())
        signInRoad();
}

void FirebaseService::loginChanged(const Notification& notification) {
    const bool* signedIn = notification.objectAs<bool>();
    if (!signedIn)
        return;
    if (*signedIn)
        signInRoad();
    else
        signOut();
}

void FirebaseService::vpnAccountChanged(const Notification&) {
    if (!m_user.loggedIn())
        return; // a sign-in under way: its own road follows
    listenVPNPasswordChange();
    m_user.setReadNotificationsFromFirestoreCache(true);
    listenBroadcastNotifications();
    if (m_notificationCenter)
        m_notificationCenter->removeManager();
    // Unlike an account switch that only re-signs in with a stored token,
    // a switch without one asks the back end for a token like a sign-in.
    signInRoad();
}

void FirebaseService::signInRoad() {
    const quint64 road = ++m_road;
    if (m_retryTimer != 0) {
        m_clock.cancel(m_retryTimer);
        m_retryTimer = 0;
    }
    const std::optional<QString> stored = m_user.firestoreToken();
    if (stored && !stored->isEmpty()) {
        signInWith(road, *stored, true);
        return;
    }
    requestTokenAndSignIn(road, false);
}

void FirebaseService::signIn(const QString& customToken) { signInWith(++m_road, customToken, true); }

void FirebaseService::requestTokenAndSignIn(quint64 road, bool replacingStale) {
    m_requestToken(m_user.uuid().value_or(QString(QLatin1String(""))),
                   m_user.vpnUsername().value_or(QString(QLatin1String(""))),
                   [this, road, replacingStale, alive = std::weak_ptr<int>(m_alive)](
                       const std::optional<QString>& token, const std::optional<ReportedError>& error) {
                       if (!alive.lock() || road != m_road)
                           return;
                       if (!token) {
                           qCInfo(lcFirebaseService) << "the back end gave no Firebase token";
                           m_errorSender.capture(error.value_or(ReportedError{}));
                           return;
                       }
                       // Kept for the next start, so that it does not ask again.
                       m_user.setFirestoreToken(*token);
                       signInWith(road, *token, !replacingStale);
                   });
}

void FirebaseService::signInWith(quint64 road, const QString& token, bool mayReplace) {
    m_auth.signInWithCustomToken(token, [this, road, mayReplace, alive = std::weak_ptr<int>(m_alive)](
                                            const std::optional<FirebaseError>& error) {
        if (!alive.lock() || road != m_road)
            return;
        if (!error) {
            signedIn();
            return;
        }
        if (!mayReplace || !isStaleTokenError(*error)) {
            qCInfo(lcFirebaseService) << "Firebase sign-in failed:" << *error;
            return;
        }
        qCInfo(lcFirebaseService) << "Firebase refused the stored token; a new one follows in"
                                  << StaleTokenRetryDelay.count() << "s";
        m_retryTimer = m_clock.schedule(StaleTokenRetryDelay, [this, road, alive] {
            if (!alive.lock() || road != m_road)
                return;
            m_retryTimer = 0;
            requestTokenAndSignIn(road, true);
        });
    });
}

void FirebaseService::signedIn() {
    m_center.post(QString::fromLatin1(ScreenNotificationNames::FirebaseAuthChange));
    listenBroadcastNotifications();
    listenVPNPasswordChange();
    listenDislikeReasons();
    listenTroubleshoot();
    if (m_notificationCenter)
        m_notificationCenter->configure();
}

void FirebaseService::signOut() {
    ++m_road;
    if (m_retryTimer != 0) {
        m_clock.cancel(m_retryTimer);
        m_retryTimer = 0;
    }
    removeListeners();
    if (m_notificationCenter)
        m_notificationCenter->removeManager();
    if (const std::optional<FirebaseError> error = m_auth.signOut())
        qCInfo(lcFirebaseService) << "Firebase sign-out failed:" << *error;
}

void FirebaseService::removeListeners() {
    for (ListenerRegistration* registration : {&m_broadcastNotificationsListerner, &m_vpnPasswordChangeListerner,
                                               &m_dislikeReasonsListerner, &m_troubleshootListerner})
        registration->remove();
}

std::optional<QString> FirebaseService::accountDocumentPath() const {
    const QString uuid = m_user.uuid().value_or(QString());
    const QString username = m_user.vpnUsername().value_or(QString());
    if (!FirestorePath::isValidSegment(uuid) || !FirestorePath::isValidSegment(username))
        return std::nullopt;
    return QStringLiteral("users/") + uuid + QStringLiteral("/vpn_accounts/") + username;
}

void FirebaseService::replace(ListenerRegistration& slot, ListenerRegistration registration) {
    slot.remove();
    slot = std::move(registration);
}

void FirebaseService::listenBroadcastNotifications() {
    replace(m_broadcastNotificationsListerner,
            m_firestore.collection(QString::fromLatin1(BroadcastCollection))
                .addSnapshotListener([this](const std::optional<QuerySnapshot>& snapshot,
                                            const std::optional<FirebaseError>&) {
                    m_handlers.handleBroadcastSnapshot(snapshot);
                }));
}

void FirebaseService::listenVPNPasswordChange() {
    const std::optional<QString> path = accountDocumentPath();
    if (!path) {
        m_vpnPasswordChangeListerner.remove();
        if (!m_accountPathMissingLogged)
            qCInfo(lcFirebaseService) << "no account document to listen to: the uuid or VPN user name is missing";
        m_accountPathMissingLogged = true;
        return;
    }
    replace(m_vpnPasswordChangeListerner,
            m_firestore.document(*path).addSnapshotListener(
                [this](const std::optional<DocumentSnapshot>& snapshot, const std::optional<FirebaseError>&) {
                    m_handlers.handlePasswordSnapshot(snapshot);
                }));
}

void FirebaseService::listenDislikeReasons() {
    replace(m_dislikeReasonsListerner,
            m_firestore.document(QString::fromLatin1(DislikeReasonsDocument))
                .addSnapshotListener(MetadataChanges::Include,
                                     [this](const std::optional<DocumentSnapshot>& snapshot,
                                            const std::optional<FirebaseError>&) {
                                         m_handlers.handleDislikeReasons(snapshot);
                                     }));
}

void FirebaseService::listenTroubleshoot() {
    replace(m_troubleshootListerner,
            m_firestore.collection(QString::fromLatin1(TroubleshootCollection))
                .addSnapshotListener(MetadataChanges::Include,
                                     [this](const std::optional<QuerySnapshot>& snapshot,
                                            const std::optional<FirebaseError>&) {
                                         m_handlers.handleTroubleshootSnapshot(snapshot);
                                     }));
}

bool FirebaseService::isStaleTokenError(const FirebaseError& error) {
    return error.domain() == QLatin1String(FirebaseError::AuthDomain) &&
           (error.code() == FirebaseError::InvalidCustomToken || error.code() == FirebaseError::CustomTokenMismatch ||
            error.code() == FirebaseError::UserTokenExpired);
}
