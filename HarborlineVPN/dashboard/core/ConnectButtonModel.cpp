#include "ConnectButtonModel.h"

#include <AccountCheck.h>
#include <AppManager.h>
#include <ConnectRefusalAlerts.h>
#include <StoredValues.h>

ConnectButtonModel::ConnectButtonModel(Dependencies dependencies) : m_dependencies(std::move(dependencies)) {}

Keel ConnectButtonModel::keel() const {
    return m_dependencies.makeKeel ? m_dependencies.makeKeel() : Keel::makeDefault();
}

void ConnectButtonModel::click() const {
    const Keel engine = keel();
    const int status = engine.keelManager().getCurrentVPNStatus();
    if (status == 3) {
        engine.keelManager().disconnectVPN();
        AppManager::shared().lastVPNStateConnected = false;
        return;
    }
    if (status == 2)
        return;
    const bool allowed = m_dependencies.checkUserCanConnect ? m_dependencies.checkUserCanConnect()
                                                            : AccountCheck(m_dependencies.alerts).checkUserCanConnect();
    if (allowed)
        connect();
}

KeelConnectRequest ConnectButtonModel::request(const std::shared_ptr<KeelDataFetcherTypes::Server>& server) {
    KeelConnectRequest request;
    request.server = server;
    request.connectVia = Keel::connectVia(server->type);
    request.screen = KeelTypes::SelectedInterfaceScreen::Dashboard;
    request.initiatedBy = KeelTypes::ConnectionInitiatedBy::User;
    request.selectedInterface = KeelTypes::SelectedInterface::Recommended;
    request.dedicatedIpFallback = false;
    request.checkRunningConnection = true;
    return request;
}

void ConnectButtonModel::connect() const {
    const AppPreferences preferences = m_dependencies.appPreferences ? m_dependencies.appPreferences() : AppPreferences();
    const auto server = StoredValues(preferences.defaults())
                            .codable<std::shared_ptr<KeelDataFetcherTypes::Server>>(
                                QString::fromLatin1(AppPreferences::RecommendedServerKey));
    const Keel engine = keel();
    if (server) {
        KeelConnectRequest connectRequest = request(server);
        ConnectRefusalAlerts(AlertEnvironment::shared(), m_dependencies.alerts)
            .attach(connectRequest, AppScreen::Dashboard);
        engine.connect(std::move(connectRequest));
        return;
    }
    if (engine.keelManager().getCurrentVPNStatus() == 3)
        return;
    engine.keelManager().getRecommendedLocation(
        [engine](const KeelLocation& location) { engine.handleRecommendedLocation(location); },
        [engine](const KeelError& error) { engine.handleRecommendedLocationError(error); });
}
