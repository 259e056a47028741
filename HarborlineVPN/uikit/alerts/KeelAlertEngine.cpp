#include "KeelAlertEngine.h"

KeelAlertEngine::KeelAlertEngine(Keel keel) : m_keel(std::move(keel)) {}

std::shared_ptr<AlertEngine> KeelAlertEngine::makeDefault() {
    return std::make_shared<KeelAlertEngine>(Keel::makeDefault());
}

int KeelAlertEngine::vpnStatus() const {
    return m_keel.keelManager().getCurrentVPNStatus();
}

void KeelAlertEngine::cancelVPN() {
    m_keel.keelManager().cancelVPN();
}

void KeelAlertEngine::disconnectVPN() {
    m_keel.keelManager().disconnectVPN();
}

void KeelAlertEngine::reconnect() {
    m_keel.reconnect();
}

void KeelAlertEngine::connect(KeelConnectRequest request) {
    m_keel.connect(std::move(request));
}

bool KeelAlertEngine::offersAnotherServer(const KeelDataFetcherTypes::Server& location,
                                          const QString& leaving) const {
    return m_keel.offersAnotherServer(location, leaving);
}
