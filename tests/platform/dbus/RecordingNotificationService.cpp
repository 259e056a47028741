#include "RecordingNotificationService.h"

RecordingNotificationService::RecordingNotificationService(QDBusConnection bus) : m_bus(std::move(bus)) {
    m_registered = m_bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                                        QDBusConnection::ExportAllSlots) &&
                   m_bus.registerService(QStringLiteral("org.freedesktop.Notifications"));
}

RecordingNotificationService::~RecordingNotificationService() {
    m_bus.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
    m_bus.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
}

uint RecordingNotificationService::Notify(const QString& appName, uint replacesId, const QString&,
                                          const QString& summary, const QString& body, const QStringList&,
                                          const QVariantMap& hints, int expireTimeout) {
    const uint id = replacesId != 0 ? replacesId : m_nextId++;
    m_calls.append(Call{appName, replacesId, summary, body, hints, expireTimeout, id});
    return id;
}

void RecordingNotificationService::CloseNotification(uint id) {
    m_closed.append(id);
}
