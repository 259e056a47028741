#include "PrivateSessionBus.h"

#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>
#include <QUuid>

PrivateSessionBus::PrivateSessionBus(const QString& program) {
    start(program);
}

void PrivateSessionBus::start(const QString& program) {
    const QString executable = QStandardPaths::findExecutable(program);
    if (executable.isEmpty()) {
        fail(Status::NotInstalled, program + QStringLiteral(" is not installed"));
        return;
    }
    if (!dir_.isValid()) {
        fail(Status::FailedToStart, QStringLiteral("no temporary folder for the bus: ") + dir_.errorString());
        return;
    }
    const QString config = dir_.filePath(QStringLiteral("bus.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) {
        fail(Status::FailedToStart, QStringLiteral("cannot write ") + config + QStringLiteral(": ") + file.errorString());
        return;
    }
    file.write(
        QStringLiteral(R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)")
            .arg(dir_.path())
            .toUtf8());
    file.close();
    daemon_.start(executable, {QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
                               QStringLiteral("--config-file=") + config});
    if (!daemon_.waitForStarted(10000)) {
        fail(Status::FailedToStart, executable + QStringLiteral(" did not start: ") + daemon_.errorString());
        return;
    }
    const QDeadlineTimer deadline(10000);
    while (!daemon_.canReadLine() && daemon_.waitForReadyRead(int(deadline.remainingTime()))) {
    }
    const QString address = QString::fromUtf8(daemon_.readLine()).trimmed();
    if (address.isEmpty()) {
        const QString errors = QString::fromUtf8(daemon_.readAllStandardError()).trimmed();
        fail(Status::FailedToStart, executable + QStringLiteral(" printed no bus address") +
                                        (errors.isEmpty() ? QString() : QStringLiteral(": ") + errors));
        return;
    }
    address_ = address;
    status_ = Status::Running;
}

void PrivateSessionBus::fail(Status status, const QString& why) {
    status_ = status;
    failure_ = why;
    if (daemon_.state() != QProcess::NotRunning) {
        daemon_.kill();
        daemon_.waitForFinished();
    }
}

bool PrivateSessionBus::mayBeSkipped() const {
    return mayBeSkipped(status_, underCi());
}

bool PrivateSessionBus::mayBeSkipped(Status status, bool underCi) {
    return status == Status::NotInstalled && !underCi;
}

bool PrivateSessionBus::underCi() {
    return qEnvironmentVariable("CI").compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

PrivateSessionBus::~PrivateSessionBus() {
    for (const QString& name : connectionNames_) {
        QDBusConnection::disconnectFromBus(name);
    }
    if (daemon_.state() != QProcess::NotRunning) {
        daemon_.kill();
        daemon_.waitForFinished();
    }
}

QDBusConnection PrivateSessionBus::connect(const QString& name) {
    // Qt keeps connections by name process-wide; a suffix keeps two bus
    // objects of one test apart.
    const QString unique = name + QLatin1Char('-') + QUuid::createUuid().toString(QUuid::WithoutBraces);
    connectionNames_.append(unique);
    return QDBusConnection::connectToBus(address_, unique);
}

bool PrivateSessionBus::flush(const QDBusConnection& connection) {
    const QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId"));
    return connection.call(call, QDBus::Block, 10000).type() == QDBusMessage::ReplyMessage;
}
