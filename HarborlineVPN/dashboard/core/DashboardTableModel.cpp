#include "DashboardTableModel.h"

#include <AccountCheck.h>
#include <DialogAlertPresenter.h>
#include <LocationSearch.h>

DashboardTableModel::DashboardTableModel(Dependencies dependencies, QObject* parent)
    : QObject(parent), m_dependencies(std::move(dependencies)) {
    m_countries = new CountriesModel(m_dependencies.countries, this);
    // The country model follows the favourites, the ping setting and the
    // account; the table follows the country model.
    m_countries->addObservers();
    connect(m_countries, &CountriesModel::contentChanged, this, [this] { refreshLocations(); });
}

void DashboardTableModel::refreshLocations() {
    // By rank, for this table only: the country list keeps the order its
    // user chose.
    m_locations = LocationSearch::sorted(m_countries->countriesContent(), LocationSearch::SortOrder::Popularity);
    emit contentChanged();
}

void DashboardTableModel::load() {
    m_dedicatedIp = m_countries->dedicatedIPServer();
    if (m_dedicatedIp.size() > 1)
        m_dedicatedIp = ServerList{m_dedicatedIp.front()};
    selectTab(Tab::Locations);
    m_countries->fetchCountries([this](bool) { refreshLocations(); });
    emit contentChanged();
}

void DashboardTableModel::selectTab(Tab tab) {
    m_tab = tab;
    emit tabChanged(tab);
    emit contentChanged();
}

void DashboardTableModel::selectTag(int tag) {
    if (tag < int(Tab::Locations) || tag > int(Tab::Favorites))
        return;
    selectTab(Tab(tag));
}

const DashboardTableModel::ServerList& DashboardTableModel::currentList() const {
    static const ServerList none;
    switch (m_tab) {
    case Tab::Locations:
        return m_locations;
    case Tab::Dedicated:
        return m_dedicatedIp;
    case Tab::Favorites:
        break;
    }
    return none;
}

int DashboardTableModel::rowsInSection(int section) const {
    return section == 1 ? int(currentList().size()) : 0;
}

int DashboardTableModel::rowCount() const {
    int rows = 0;
    for (int section = 0; section < numberOfSections(); ++section)
        rows += rowsInSection(section);
    return rows;
}

DashboardTableModel::Position DashboardTableModel::sectionForRow(int row) const {
    if (row < 0)
        return {};
    int before = 0;
    for (int section = 0; section < numberOfSections(); ++section) {
        const int total = before + rowsInSection(section);
        if (row < total)
            return {section, row - before};
        before = total;
    }
    return {};
}

DashboardTableModel::ServerPtr DashboardTableModel::server(int row) const {
    const Position at = sectionForRow(row);
    if (at.section != 1)
        return nullptr;
    return currentList().value(at.row);
}

int DashboardTableModel::vpnStatus() const {
    if (m_dependencies.vpnStatus)
        return m_dependencies.vpnStatus();
    return m_countries->connector().keel().keelManager().getCurrentVPNStatus();
}

void DashboardTableModel::present(AlertDescription alert) const {
    (m_dependencies.alerts ? m_dependencies.alerts : DialogAlertPresenter::shared())->present(std::move(alert));
}

DashboardTableModel::Click DashboardTableModel::rowClicked(int row) {
    const ServerPtr location = server(row);
    if (!location)
        return Click::Ignored;
    const bool allowed = m_dependencies.checkUserCanConnect ? m_dependencies.checkUserCanConnect()
                                                            : AccountCheck(m_dependencies.alerts).checkUserCanConnect();
    if (!allowed || vpnStatus() == 2)
        return Click::Ignored;
    const PreservedPreferences preference = m_countries->preference();
    if (preference.isSystemExtensionRequired()) {
        present(LocationConnector::systemExtensionAlert(preference));
        return Click::ProtocolNotice;
    }
    if (location->type != KeelDataFetcherTypes::ServerType::DedicatedIp) {
        m_countries->connect(location, false);
        return Click::Connect;
    }
    DedicatedConnectFlow::Dependencies flow;
    flow.model = m_countries;
    flow.alerts = m_dependencies.alerts;
    flow.killSession = m_dependencies.killSession;
    flow.user = m_dependencies.countries.user;
    DedicatedConnectFlow(std::move(flow)).connect(location);
    return Click::Dedicated;
}
