#include "SingleInstance.h"

#include "AppLogging.h"

#include <DBusNames.h>

#include <QDBusError>
#include <QDBusMessage>

namespace {
constexpr int kActivateTimeoutMs = 5000;
}

SingleInstance::SingleInstance(QDBusConnection bus, QString bundleIdentifier, QObject* parent)
    : QObject(parent), m_bus(std::move(bus)), m_busName(DBusNames::fromBundleIdentifier(bundleIdentifier)) {}

SingleInstance::~SingleInstance() {
    if (m_registered) {
        m_bus.unregisterObject(QString::fromLatin1(ObjectPath));
    }
}

SingleInstance::Claim SingleInstance::claim() {
    if (m_busName.isEmpty() || !m_bus.isConnected()) {
        qCWarning(lcApp) << "No session bus: running without the single-instance check";
        return Claim::Unavailable;
    }
    // Exported before the name is taken, so that a second start that sees
    // the name finds the object behind it.
    if (!m_registered) {
        m_registered = m_bus.registerObject(QString::fromLatin1(ObjectPath), this,
                                            QDBusConnection::ExportScriptableSlots);
    }
    m_owner = std::make_unique<DBusNameOwner>(m_bus, m_busName);
    if (m_owner->acquire()) {
        return Claim::Primary;
    }
    if (DBusNames::hasOwner(m_bus, m_busName).value_or(false)) {
        qCInfo(lcApp) << "HarborlineVPN runs already; showing its window";
        activateRunning(m_bus, m_busName);
        return Claim::AlreadyRunning;
    }
    return Claim::Unavailable;
}

bool SingleInstance::activateRunning(const QDBusConnection& bus, const QString& busName) {
    const QDBusMessage call = QDBusMessage::createMethodCall(busName, QString::fromLatin1(ObjectPath),
                                                             QString::fromLatin1(InterfaceName),
                                                             QStringLiteral("Activate"));
    const QDBusMessage reply = bus.call(call, QDBus::Block, kActivateTimeoutMs);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        qCWarning(lcApp) << "The running application did not answer:" << reply.errorMessage();
        return false;
    }
    return true;
}

void SingleInstance::Activate() {
    qCInfo(lcApp) << "Asked to show the window";
    Q_EMIT activationRequested();
}
