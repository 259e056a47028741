#include "SystemRestart.h"

#include "PowerLogging.h"
#include "SleepInhibitor.h"

#include <QDBusMessage>
#include <QDBusReply>

SystemRestart::SystemRestart(QDBusConnection systemBus) : m_bus(std::move(systemBus)) {}

bool SystemRestart::reboot() {
    if (!m_bus.isConnected()) {
        qCWarning(lcPower) << "No system bus: cannot restart";
        return false;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(SleepInhibitor::Service), QString::fromLatin1(SleepInhibitor::Path),
        QString::fromLatin1(SleepInhibitor::Interface), QStringLiteral("Reboot"));
    call << true;
    const QDBusReply<void> reply = m_bus.call(call);
    if (!reply.isValid()) {
        qCWarning(lcPower) << "logind refused the restart:" << reply.error().name();
        return false;
    }
    return true;
}
