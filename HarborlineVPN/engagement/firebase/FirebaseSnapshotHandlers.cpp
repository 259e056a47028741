#include "FirebaseSnapshotHandlers.h"

#include "AppError.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcSnapshots, "hv.firebase.service", QtInfoMsg)

// The reasons of the document, or why they cannot be read.
std::optional<QList<DislikeReason>> reasonsOf(const DocumentSnapshot& document, QString* why) {
    const std::optional<QVariantMap> data = document.data();
    if (!data) {
        *why = QStringLiteral("The dislike reasons document does not exist");
        return std::nullopt;
    }
    const QVariant reasons = data->value(QStringLiteral("reasons"));
    if (!reasons.isValid()) {
        *why = QStringLiteral("The dislike reasons document has no \"reasons\"");
        return std::nullopt;
    }
    const QJsonValue json = QJsonValue::fromVariant(reasons);
    if (!json.isArray()) {
        *why = QStringLiteral("The dislike reasons document's \"reasons\" is not a list");
        return std::nullopt;
    }
    QList<DislikeReason> list;
    const QJsonArray array = json.toArray();
    for (qsizetype i = 0; i < array.size(); ++i) {
        std::optional<DislikeReason> reason = DislikeReason::fromJson(array.at(i).toObject());
        if (!array.at(i).isObject() || !reason) {
            *why = QStringLiteral("Dislike reason %1 of the document does not read").arg(i);
            return std::nullopt;
        }
        list.append(*reason);
    }
    return list;
}

} // namespace

FirebaseSnapshotHandlers::FirebaseSnapshotHandlers(User user, PreservedPreferences preferences,
                                                   BroadcastNotificationStore broadcasts, CoreDataService& store,
                                                   DislikeReasoner::Storage dislikeReasons, EventTracker tracker,
                                                   ErrorSender errorSender)
    : m_user(std::move(user)), m_preferences(std::move(preferences)), m_broadcasts(std::move(broadcasts)),
      m_store(store), m_dislikeReasons(std::move(dislikeReasons)), m_tracker(std::move(tracker)),
      m_errorSender(std::move(errorSender)) {}

FirebaseSnapshotHandlers FirebaseSnapshotHandlers::makeDefault() {
    return FirebaseSnapshotHandlers(User(), PreservedPreferences(), BroadcastNotificationStore::makeDefault(),
                                    CoreDataService::shared(), DislikeReasoner::Storage::makeDefault(),
                                    EventTracker::makeDefault(), ErrorSender());
}

void FirebaseSnapshotHandlers::handleBroadcastSnapshot(const std::optional<QuerySnapshot>& snapshot) {
    if (!snapshot)
        return;
    if (snapshot->isFromCache() && !m_user.readNotificationsFromFirestoreCache())
        return;
    for (const DocumentChange& change : snapshot->documentChanges()) {
        if (change.type() == DocumentChange::Type::Removed)
            m_broadcasts.remove(change.document().documentID());
        else if (!m_broadcasts.upsert(change.document()))
            qCInfo(lcSnapshots) << "a broadcast notification could not be stored";
    }
    m_broadcasts.save();
}

void FirebaseSnapshotHandlers::handlePasswordSnapshot(const std::optional<DocumentSnapshot>& snapshot) {
    if (!snapshot || snapshot->isFromCache() || !snapshot->exists())
        return;
    const QVariant updatedOn = snapshot->value(QStringLiteral("updated_on"));
    if (updatedOn.typeId() != QMetaType::QDateTime)
        return;
    const QDateTime time = updatedOn.toDateTime().toUTC();
    const QString account = snapshot->path().toString();
    UserDefaults& settings = m_user.defaults();
    const QString key = QString::fromLatin1(PasswordUpdatedOnKey);
    QVariantMap stored = settings.dictionary(key).value_or(QVariantMap());
    const QDateTime known =
        QDateTime::fromString(stored.value(account).toString(), Qt::ISODateWithMs);
    if (known.isValid() && time <= known)
        return;
    stored.insert(account, time.toString(Qt::ISODateWithMs));
    settings.set(key, stored);
    if (known.isValid()) {
        qCInfo(lcSnapshots) << "the VPN account's password was changed elsewhere";
        m_preferences.setPasswordChanged(true);
    }
}

void FirebaseSnapshotHandlers::handleDislikeReasons(const std::optional<DocumentSnapshot>& snapshot) {
    if (!snapshot || snapshot->isFromCache())
        return;
    QString why;
    const std::optional<QList<DislikeReason>> reasons = reasonsOf(*snapshot, &why);
    if (reasons) {
        DislikeReasoner::save(*reasons, m_dislikeReasons);
        return;
    }
    m_tracker.track(AnalyticsEvent::AppFailParseDislikeReasons,
                    QVariantMap{{QStringLiteral("reason"), why},
                                {QStringLiteral("code"), UnreadableDocumentCode}});
    m_errorSender.capture(ReportedError{QString::fromLatin1(DislikeReasonsErrorDomain), UnreadableDocumentCode, why});
}

void FirebaseSnapshotHandlers::handleTroubleshootSnapshot(const std::optional<QuerySnapshot>& snapshot) {
    if (!snapshot || snapshot->isFromCache())
        return;
    ManagedObjectContext& context = m_store.managedObjectContext();
    for (const DocumentChange& change : snapshot->documentChanges()) {
        if (change.type() == DocumentChange::Type::Removed)
            AppError::deleteDocument(change.document().documentID(), context);
        else
            AppError::upsert(change.document().documentID(), change.document().data(), context);
    }
    m_store.saveContext();
}
