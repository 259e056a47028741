#include "SleepInhibitor.h"

#include "PowerLogging.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QDBusReply>

namespace {

// logind answers at once; a bus that does not must not hold the window long.
constexpr int CallTimeoutMs = 5000;

// Errors that say nobody on the bus answers for logind.
bool noAnswer(QDBusError::ErrorType type) {
    switch (type) {
    case QDBusError::ServiceUnknown:
    case QDBusError::NoReply:
    case QDBusError::Timeout:
    case QDBusError::TimedOut:
    case QDBusError::Disconnected:
    case QDBusError::NoServer:
    case QDBusError::NoNetwork:
        return true;
    default:
        return false;
    }
}

} // namespace

SleepInhibitor::SleepInhibitor(QDBusConnection systemBus, QString who)
    : m_bus(std::move(systemBus)), m_who(std::move(who)) {}

SleepInhibitor::Result SleepInhibitor::acquire(const QString& why) {
    if (isHeld()) {
        return Result::Held;
    }
    if (!m_bus.isConnected()) {
        qCWarning(lcPower) << "No system bus: the computer cannot be kept awake";
        return Result::Unavailable;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(Service), QString::fromLatin1(Path),
                                                       QString::fromLatin1(Interface), QStringLiteral("Inhibit"));
    call << QString::fromLatin1(What) << m_who << why << QString::fromLatin1(Mode);
    const QDBusReply<QDBusUnixFileDescriptor> reply = m_bus.call(call, QDBus::Block, CallTimeoutMs);
    if (!reply.isValid()) {
        qCWarning(lcPower) << "logind did not grant the inhibitor:" << reply.error().name();
        return noAnswer(reply.error().type()) ? Result::Unavailable : Result::Refused;
    }
    if (!reply.value().isValid()) {
        qCWarning(lcPower) << "logind granted no inhibitor descriptor";
        return Result::Refused;
    }
    m_lock = reply.value();
    return Result::Held;
}

void SleepInhibitor::release() {
    // Dropping the last copy of the descriptor closes it, which ends the lock.
    m_lock = QDBusUnixFileDescriptor();
}
