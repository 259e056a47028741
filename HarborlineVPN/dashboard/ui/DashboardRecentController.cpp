#include "DashboardRecentController.h"

#include <AccountCheck.h>

DashboardRecentController::DashboardRecentController(Dependencies dependencies, QWidget* parent)
    : DashboardLocationCard(QStringLiteral("dashboard.recent.heading"), parent),
      m_dependencies(std::move(dependencies)) {
    setObjectName(QStringLiteral("dashboardRecentCard"));
    m_countries = new CountriesModel(m_dependencies.countries, this);
    for (const char* name : {PreservedPreferences::PreferencesRefreshedNotification,
                             KeelDataFetcherTypes::RecentsUpdatedNotification}) {
        m_observers.observe(name, [this](const Notification&) { refresh(); });
    }
    connect(this, &DashboardLocationCard::clicked, this, [this] { recentClicked(); });
    refresh();
}

void DashboardRecentController::refresh() {
    const PreservedPreferences::ServerList recents = m_dependencies.model.preference().recents();
    m_recent = recents.isEmpty() ? nullptr : recents.front();
    setServer(m_recent);
}

void DashboardRecentController::recentClicked() {
    const bool allowed = m_dependencies.checkUserCanConnect
                             ? m_dependencies.checkUserCanConnect()
                             : AccountCheck(m_dependencies.model.dependencies().alerts).checkUserCanConnect();
    if (!allowed || !m_recent)
        return;
    if (m_recent->type != KeelDataFetcherTypes::ServerType::DedicatedIp) {
        m_dependencies.model.connect(m_recent);
        return;
    }
    DedicatedConnectFlow::Dependencies flow;
    flow.model = m_countries;
    flow.alerts = m_dependencies.model.dependencies().alerts;
    flow.killSession = m_dependencies.killSession;
    flow.user = m_dependencies.countries.user;
    DedicatedConnectFlow(std::move(flow)).connect(m_recent);
}
