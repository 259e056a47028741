#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A D-Bus session bus of the test's own: a dbus-daemon that lives as long as
// this object, so that tests may own the product's real bus names without
// meeting other tests or the developer's session. It has no service
// folders, so no service is started on demand.
class PrivateSessionBus {
public:
    PrivateSessionBus();
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    // Empty when the daemon did not start.
    const QString& address() const { return address_; }
    bool isRunning() const { return !address_.isEmpty(); }

    // A new connection to this bus under the given name (unique per bus
    // object); it is closed when the bus object goes.
    QDBusConnection connect(const QString& name);

    // Returns once the bus daemon has handled every message that `connection`
    // sent before the call: the daemon handles one connection's messages in
    // order, so its answer to a call comes after them. Lets a test order the
    // posts of two connections.
    static bool flush(const QDBusConnection& connection);

private:
    QTemporaryDir dir_;
    QProcess daemon_;
    QString address_;
    QStringList connectionNames_;
};
