#pragma once

#include "Clock.h"
#include "ErrorSender.h"
#include "FirebaseAuth.h"
#include "FirebaseSnapshotHandlers.h"
#include "FirebaseTokenRequest.h"
#include "Firestore.h"
#include "NotificationCenter.h"
#include "NotificationCenterConfiguring.h"
#include "User.h"

#include <QString>

#include <chrono>
#include <optional>
#include <vector>

// Connects the signed-in user to Firebase: signs in with the custom token
// our back end issues, keeps four Firestore listeners while signed in
// (broadcast notifications "nc_mac", the VPN account's document, the
// dislike reasons "reasons_dislike/mac", the error catalogue
// "troubleshoot_mac") and, after each sign-in, has the notification-centre
// bridge build the account's notification list.
//
// One per process, owned by the composition root; start() follows the
// sign-in state ("UserPreferences.LoggedInChanged") and account switches
// ("VPNAccountDidChangeNotification"). Main thread only. No token is ever
// logged.
class FirebaseService {
public:
    // The wait before a stored token that Firebase refused is replaced by a
    // new one from the back end (once per sign-in).
    static constexpr std::chrono::seconds StaleTokenRetryDelay{5};

    static constexpr const char* BroadcastCollection = "nc_mac";
    static constexpr const char* DislikeReasonsDocument = "reasons_dislike/mac";
    static constexpr const char* TroubleshootCollection = "troubleshoot_mac";

    FirebaseService(Firestore& firestore, FirebaseAuth& auth, FirebaseTokenRequest::Function requestToken,
                    FirebaseSnapshotHandlers handlers, User user = User(), ErrorSender errorSender = ErrorSender(),
                    NotificationCenter& center = NotificationCenter::defaultCenter(),
                    Clock& clock = Clock::defaultClock());
    // Stops the listeners and takes the notification list down; stays signed
    // in to Firebase.
    ~FirebaseService();
    FirebaseService(const FirebaseService&) = delete;
    FirebaseService& operator=(const FirebaseService&) = delete;

    // The bridge that builds the notification-centre list; none until set.
    void setNotificationCenter(NotificationCenterConfiguring* bridge) { m_notificationCenter = bridge; }

    // Observes the sign-in state and account switches, and signs in at once
    // when a user is signed in already.
    void start();

    // "UserPreferences.LoggedInChanged": true runs the sign-in road, false
    // signOut(); any other object does nothing.
    void loginChanged(const Notification& notification);
    // The user switched VPN accounts: the account-bound listener and the
    // broadcast one start again, cached broadcasts are let in once, the
    // list is taken down, and the sign-in road runs again (with the stored
    // token, else a new one). Nothing while no user is signed in.
    void vpnAccountChanged(const Notification& notification);

    // Signs in with `customToken`; a token Firebase refuses as invalid or
    // expired is replaced once by a new one from the back end.
    void signIn(const QString& customToken);
    // Removes the listeners, takes the list down and signs out of Firebase.
    void signOut();
    void removeListeners();

    // "users/<uuid>/vpn_accounts/<VPN user name>", or none while either value
    // is missing or could not stand as one path segment.
    std::optional<QString> accountDocumentPath() const;

    // Listener starters; each replaces (and removes) the one of its kind.
    void listenBroadcastNotifications();
    void listenVPNPasswordChange();
    void listenDislikeReasons();
    void listenTroubleshoot();

    FirebaseSnapshotHandlers& handlers() { return m_handlers; }

private:
    void signInRoad();
    void requestTokenAndSignIn(quint64 road, bool replacingStale);
    void signInWith(quint64 road, const QString& token, bool mayReplace);
    void signedIn();
    static bool isStaleTokenError(const FirebaseError& error);
    static void replace(ListenerRegistration& slot, ListenerRegistration registration);

    Firestore& m_firestore;
    FirebaseAuth& m_auth;
    FirebaseTokenRequest::Function m_requestToken;
    FirebaseSnapshotHandlers m_handlers;
    User m_user;
    ErrorSender m_errorSender;
    NotificationCenter& m_center;
    Clock& m_clock;
    NotificationCenterConfiguring* m_notificationCenter = nullptr;

    ListenerRegistration m_broadcastNotificationsListerner;
    ListenerRegistration m_vpnPasswordChangeListerner;
    ListenerRegistration m_dislikeReasonsListerner;
    ListenerRegistration m_troubleshootListerner;

    // Bumped by every sign-in road and sign-out: answers of an older road
    // are dropped.
    quint64 m_road = 0;
    Clock::TimerId m_retryTimer = 0;
    bool m_accountPathMissingLogged = false;
    std::vector<NotificationCenter::Observation> m_observations;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
