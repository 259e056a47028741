#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

// A desktop notification service (org.freedesktop.Notifications) that
// records every Notify and CloseNotification call and answers ids as a real one does: a new id for
// a new notification, the same id for a replacement.
class RecordingNotificationService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Call {
        QString appName;
        uint replacesId = 0;
        QString summary;
        QString body;
        QVariantMap hints;
        int timeout = 0;
        uint answeredId = 0;
    };

    // Owns the service's name and object on `bus`; isRegistered() says
    // whether that worked.
    explicit RecordingNotificationService(QDBusConnection bus);
    ~RecordingNotificationService() override;

    bool isRegistered() const { return m_registered; }
    const QList<Call>& calls() const { return m_calls; }
    // The ids of the CloseNotification calls, in order.
    const QList<uint>& closed() const { return m_closed; }

public slots:
    uint Notify(const QString& appName, uint replacesId, const QString& appIcon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int expireTimeout);
    void CloseNotification(uint id);

private:
    QDBusConnection m_bus;
    bool m_registered = false;
    uint m_nextId = 1;
    QList<Call> m_calls;
    QList<uint> m_closed;
};
