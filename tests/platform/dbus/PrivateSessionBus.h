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
//
// Tests on the bus start with HV_REQUIRE_PRIVATE_SESSION_BUS (see
// PrivateSessionBusCheck.h): they skip only where dbus-daemon is not
// installed, and never under CI.
class PrivateSessionBus {
public:
    enum class Status {
        Running,
        NotInstalled,   // no such program on PATH
        FailedToStart,  // installed, but it did not start or print its address
    };

    // `program` is the daemon to run, looked up on PATH.
    explicit PrivateSessionBus(const QString& program = QStringLiteral("dbus-daemon"));
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    // Empty when the daemon did not start.
    const QString& address() const { return address_; }
    bool isRunning() const { return status_ == Status::Running; }
    Status status() const { return status_; }
    // What went wrong, for the test's message; empty while running.
    const QString& failure() const { return failure_; }

    // A test may skip rather than fail when the daemon is not installed on a
    // developer's machine. Under CI (CI=true) every tool is expected, so
    // nothing may be skipped there; a daemon that is installed but does not
    // come up is a fault everywhere.
    bool mayBeSkipped() const;
    static bool mayBeSkipped(Status status, bool underCi);
    static bool underCi();

    // A new connection to this bus under the given name (unique per bus
    // object); it is closed when the bus object goes.
    QDBusConnection connect(const QString& name);

    // Returns once the bus daemon has handled every message that `connection`
    // sent before the call: the daemon handles one connection's messages in
    // order, so its answer to a call comes after them. Lets a test order the
    // posts of two connections.
    static bool flush(const QDBusConnection& connection);

private:
    void start(const QString& program);
    void fail(Status status, const QString& why);

    QTemporaryDir dir_;
    QProcess daemon_;
    QString address_;
    Status status_ = Status::FailedToStart;
    QString failure_;
    QStringList connectionNames_;
};
