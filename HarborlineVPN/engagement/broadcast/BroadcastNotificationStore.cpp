#include "BroadcastNotificationStore.h"

BroadcastNotificationStore::BroadcastNotificationStore(CoreDataService& store, User user, EventTracker tracker,
                                                       Clock& clock)
    : m_store(store), m_user(std::move(user)), m_tracker(std::move(tracker)), m_clock(clock) {}

BroadcastNotificationStore BroadcastNotificationStore::makeDefault() {
    return BroadcastNotificationStore(CoreDataService::shared(), User(), EventTracker::makeDefault());
}

QString BroadcastNotificationStore::username() const {
    return m_user.vpnUsername().value_or(QString(QLatin1String("")));
}

bool BroadcastNotificationStore::upsert(const DocumentSnapshot& document) {
    ManagedObjectContext& context = m_store.managedObjectContext();
    const QString user = username();
    std::optional<AppNotification> notification = AppNotification::fetchOrInsert(document.documentID(), user, context);
    if (!notification)
        return false;
    notification->update(document, user, m_clock.now().toUTC());
    if (!notification->write(context))
        return false;
    m_tracker.track(AnalyticsEvent::AppReceiveNotification, notification->receivedEventProperties());
    return true;
}

void BroadcastNotificationStore::remove(const QString& documentId) {
    AppNotification::remove(documentId, username(), m_store.managedObjectContext());
    m_store.saveContext();
}

void BroadcastNotificationStore::save() { m_store.saveContext(); }

std::vector<AppNotification> BroadcastNotificationStore::notifications() const {
    return AppNotification::fetchAll(username(), m_store.managedObjectContext());
}
