#include "SleepInhibitor.h"

#include "PowerLogging.h"

#include <QDBusMessage>
#include <QDBusReply>

namespace {

// logind answers at once; a bus that does not must not hold the window long.
constexpr int CallTimeoutMs = 5000;

} // namespace

SleepInhibitor::SleepInhibitor(QDBusConnection systemBus, QString who)
    : m_bus(std::move(systemBus)), m_who(std::move(who)) {}

bool SleepInhibitor::acquire(const QString& why) {
    if (isHeld()) {
        return true;
    }
    if (!m_bus.isConnected()) {
        qCWarning(lcPower) << "No system bus: the computer cannot be kept awake";
        return false;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(Service), QString::fromLatin1(Path),
                                                       QString::fromLatin1(Interface), QStringLiteral("Inhibit"));
    call << QString::fromLatin1(What) << m_who << why << QString::fromLatin1(Mode);
    const QDBusReply<QDBusUnixFileDescriptor> reply = m_bus.call(call, QDBus::Block, CallTimeoutMs);
    if (!reply.isValid() || !reply.value().isValid()) {
        qCWarning(lcPower) << "logind did not grant the inhibitor:" << reply.error().name();
        return false;
    }
    m_lock = reply.value();
    return true;
}

void SleepInhibitor::release() {
    // Dropping the last copy of the descriptor closes it, which ends the lock.
    m_lock = QDBusUnixFileDescriptor();
}
