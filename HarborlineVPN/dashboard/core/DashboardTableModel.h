#pragma once

#include <AlertPresenting.h>
#include <CountriesModel.h>
#include <DedicatedConnectFlow.h>

#include <QObject>

#include <functional>
#include <memory>

// The dashboard's tab bar and the table below it, without a screen. The
// locations tab lists the countries by rank; the dedicated-IP tab lists the
// user's dedicated IP (the tab shows only when there is one); the
// favourites tab hands the space to the left panel. The table has two
// sections: section 0 has no rows, section 1 the rows of the chosen tab.
// A row click connects through the lists' road: a dedicated IP through
// DedicatedConnectFlow, every other location through the country model.
// Main thread.
class DashboardTableModel : public QObject {
    Q_OBJECT

public:
    using ServerPtr = CountriesModel::ServerPtr;
    using ServerList = CountriesModel::ServerList;

    enum class Tab { Locations = 0, Dedicated = 1, Favorites = 2 };
    // What a row click led to.
    enum class Click { Ignored, ProtocolNotice, Connect, Dedicated };

    struct Position {
        int section = -1;
        int row = -1;
        bool operator==(const Position&) const = default;
    };

    struct Dependencies {
        CountriesModel::Dependencies countries;
        std::shared_ptr<AlertPresenting> alerts;        // none: alert dialogs
        DedicatedConnectFlow::KillSession killSession;  // none: the back end
        std::function<bool()> checkUserCanConnect;      // none: the account check
        std::function<int()> vpnStatus;                 // none: the SDK's status
    };

    static constexpr int DedicatedTabWidth = 180;

    explicit DashboardTableModel(Dependencies dependencies, QObject* parent = nullptr);

    // The view comes on screen: the dedicated IP from the stored record,
    // then the countries (the table follows when they have loaded), and the
    // locations tab.
    void load();

    void selectTab(Tab tab);
    // A tab button's tag; a tag outside the tabs changes nothing.
    void selectTag(int tag);
    Tab tab() const { return m_tab; }
    bool dedicatedTabSelected() const { return m_tab == Tab::Dedicated; }
    bool dedicatedTabVisible() const { return !m_dedicatedIp.isEmpty(); }
    int dedicatedTabWidth() const { return dedicatedTabVisible() ? DedicatedTabWidth : 0; }

    const ServerList& locations() const { return m_locations; }
    const ServerList& dedicatedIp() const { return m_dedicatedIp; }
    // The rows the table shows now (none on the favourites tab).
    const ServerList& currentList() const;

    // The section scheme of the table.
    int numberOfSections() const { return 2; }
    int rowsInSection(int section) const;
    int rowCount() const;
    // Section and row of a table row; (-1, -1) for a row outside them all.
    Position sectionForRow(int row) const;
    ServerPtr server(int row) const;

    // A click on a table row.
    Click rowClicked(int row);

    CountriesModel& countries() { return *m_countries; }

signals:
    void tabChanged(Tab tab);
    void contentChanged();

private:
    void refreshLocations();
    void present(AlertDescription alert) const;
    int vpnStatus() const;

    Dependencies m_dependencies;
    CountriesModel* m_countries;
    Tab m_tab = Tab::Locations;
    ServerList m_locations;
    ServerList m_dedicatedIp;
};
