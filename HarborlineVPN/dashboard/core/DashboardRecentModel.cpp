#include "DashboardRecentModel.h"

#include <ConnectRefusalAlerts.h>

DashboardRecentModel::DashboardRecentModel(Dependencies dependencies) : m_dependencies(std::move(dependencies)) {}

Keel DashboardRecentModel::keel() const {
    return m_dependencies.makeKeel ? m_dependencies.makeKeel() : Keel::makeDefault();
}

PreservedPreferences DashboardRecentModel::preference() const {
    return m_dependencies.preference ? m_dependencies.preference() : PreservedPreferences();
}

KeelConnectRequest DashboardRecentModel::request(const ServerPtr& server) {
    KeelConnectRequest request;
    request.server = server;
    request.connectVia = Keel::connectVia(server->type);
    request.initiatedBy = KeelTypes::ConnectionInitiatedBy::User;
    request.selectedInterface = KeelTypes::SelectedInterface::Recent;
    request.checkRunningConnection = true;
    const bool dedicated = server->type == KeelDataFetcherTypes::ServerType::DedicatedIp;
    request.screen = dedicated ? KeelTypes::SelectedInterfaceScreen::Location
                               : KeelTypes::SelectedInterfaceScreen::Dashboard;
    request.dedicatedIpFallback = dedicated;
    return request;
}

void DashboardRecentModel::connect(const ServerPtr& server) const {
    if (!server)
        return;
    KeelConnectRequest connectRequest = request(server);
    ConnectRefusalAlerts(AlertEnvironment::shared(), m_dependencies.alerts).attach(connectRequest, AppScreen::Dashboard);
    keel().connect(std::move(connectRequest));
}
