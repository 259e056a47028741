#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QHash>
#include <QObject>
#include <QStringList>

class QDBusServiceWatcher;

// The desktop's side of the status area, as small as an item needs to show
// itself: it takes item registrations, says that a host (a panel) is there,
// lists the items and announces them. An item that leaves the bus is
// dropped. Serves from whichever thread it lives in, so that a program that
// asks it blocking questions from its own thread is answered.
class FakeStatusNotifierWatcher : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ registeredItems)
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)

public:
    using QObject::QObject;

    // Takes the watcher's name on `connection` and serves there; false when
    // the name or the object path could not be had. Call in the watcher's
    // thread.
    bool serve(const QDBusConnection& connection);

    QStringList registeredItems() const { return m_items; }
    bool isHostRegistered() const { return true; }
    int protocolVersion() const { return 0; }

public slots:
    // `service` is the item's bus name, or an object path on the caller's
    // connection.
    void RegisterStatusNotifierItem(const QString& service);
    void RegisterStatusNotifierHost(const QString& service);

signals:
    void StatusNotifierItemRegistered(const QString& service);
    void StatusNotifierItemUnregistered(const QString& service);
    void StatusNotifierHostRegistered();

private:
    void dropOwner(const QString& owner);

    QDBusConnection m_connection{QString()};
    QDBusServiceWatcher* m_owners = nullptr;
    QStringList m_items;
    // Each item's registering connection (its unique name).
    QHash<QString, QString> m_ownerOf;
};
