#include "WakeObserver.h"

#include "AppLogging.h"

#include <QDBusError>

WakeObserver::WakeObserver(std::optional<QDBusConnection> bus, std::function<void()> onWake, QObject* parent)
    : QObject(parent), m_bus(bus.value_or(QDBusConnection::systemBus())), m_onWake(std::move(onWake)) {}

WakeObserver::~WakeObserver() {
    stop();
}

bool WakeObserver::start() {
    if (m_listening) {
        return true;
    }
    if (!m_bus.isConnected()) {
        qCInfo(lcApp) << "No system bus (" << m_bus.lastError().message()
                      << "): the VPN will not reconnect after a wake";
        return false;
    }
    m_listening = m_bus.connect(QString::fromLatin1(Service), QString::fromLatin1(Path),
                                QString::fromLatin1(Interface), QString::fromLatin1(Signal), this,
                                SLOT(prepareForSleep(bool)));
    if (!m_listening) {
        qCInfo(lcApp) << "Cannot listen for wake on the system bus (" << m_bus.lastError().message()
                      << "): the VPN will not reconnect after a wake";
    }
    return m_listening;
}

void WakeObserver::stop() {
    if (!m_listening) {
        return;
    }
    m_listening = false;
    m_bus.disconnect(QString::fromLatin1(Service), QString::fromLatin1(Path), QString::fromLatin1(Interface),
                     QString::fromLatin1(Signal), this, SLOT(prepareForSleep(bool)));
}

void WakeObserver::prepareForSleep(bool sleeping) {
    if (sleeping) {
        return;
    }
    qCInfo(lcApp) << "Woke from sleep";
    if (m_onWake) {
        m_onWake();
    }
}
