#pragma once

#include "SectionedLocationModel.h"

#include <ContentUpdateDelegate.h>
#include <CountriesModel.h>
#include <DedicatedConnectFlow.h>

#include <AlertPresenting.h>

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QListView;
class QPushButton;
class CustomSearchField;
class FilterViewController;
class SectionedLocationCellView;
class SortViewController;

// The location list in one table with two sections: a server-type section
// holding the filter bar (All, Recents, Favorites, PF, P2P) and a list
// section whose rows follow the chosen filter. Above it sit the search
// field, the filter and sort buttons and the label for a search that finds
// nothing. A thin screen over its CountriesModel and SectionedLocationModel:
// searching, the P2P filter sheet and the sort sheet go through the model;
// a row connects when clicked (a dedicated IP through DedicatedConnectFlow);
// Return on a country with the cities arrow opens its cities as the arrow
// does; on the filter bar the arrows move the keyboard's tile and Return or
// Space chooses it. The Locations tab (ExploreTabViewController) hosts it.
class CountriesViewController1 : public QWidget, public ContentUpdateDelegate, public CountriesModelDelegate {
    Q_OBJECT

public:
    using ServerPtr = CountriesModel::ServerPtr;
    using Filter = SectionedLocationModel::Filter;

    struct Dependencies {
        CountriesModel::Dependencies model;
        std::shared_ptr<AlertPresenting> alerts;         // none: alert dialogs
        std::function<bool()> checkUserCanConnect;       // none: the account check
        DedicatedConnectFlow::KillSession killSession;   // none: the back end's
    };

    explicit CountriesViewController1(QWidget* parent = nullptr);
    CountriesViewController1(QWidget* parent, Dependencies dependencies);

    CountriesModel& model() { return *m_model; }
    SectionedLocationModel& sections() { return *m_sections; }
    SectionedLocationCellView& cells() { return *m_cells; }
    QListView* tableView() const { return m_table; }
    CustomSearchField* searchField() const { return m_search; }
    QPushButton* btnP2P() const { return m_p2p; }
    QPushButton* btnSort() const { return m_sort; }
    QPushButton* backButton() const { return m_back; }
    QLabel* lblLocation() const { return m_empty; }
    Filter filterType() const { return m_sections->filterType(); }
    bool searching() const { return m_searching; }
    FilterViewController* filterSheet() const;
    SortViewController* sortSheet() const;

    // The actions of the controls, as the controls and the tests call them.
    void showFilterVC();
    void showSortVC();
    void popVC();
    void searchTextChanged(const QString& text);
    void filterServer(int tag);
    void didApplyFilter(bool on);
    void didSelectSort(int code);
    // A row was activated: connects to its location when the account allows
    // it and no connection is being dialled.
    void activateRow(const ServerPtr& server);
    void favoriteClicked(const ServerPtr& server);
    // Puts the list's cursor on the row of `location`, where it shows.
    void putCursorOn(const ServerPtr& location);

    // ContentUpdateDelegate, CountriesModelDelegate.
    void reloadRow(const QString& id) override;
    void reloadAll() override;
    void systemExtensionRequired() override;

signals:
    // The arrow of a country with cities, or Return on its row.
    void showCities(const ServerPtr& country);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void applyFilterState(Filter filter);
    // A key on the row of `index` that the filter bar takes when it is that
    // row (FilterTypeCellView::keyPressed); whether it took it.
    bool filterBarKey(const QModelIndex& index, int key);
    // The filter button titled, named, checked and described as
    // FilterButtonState gives for the P2P filter.
    void showFilterState();
    void reloadLocations();
    void rereadStores();
    void didSelectServer(const ServerPtr& server);
    NotificationCenter& center() const;

    Dependencies m_dependencies;
    CountriesModel* m_model;
    SectionedLocationModel* m_sections;
    SectionedLocationCellView* m_cells;
    QListView* m_table;
    CustomSearchField* m_search;
    QPushButton* m_p2p;
    QPushButton* m_sort;
    QPushButton* m_back;
    QLabel* m_empty;
    bool m_searching = false;
    QPointer<FilterViewController> m_filterSheet;
    QPointer<SortViewController> m_sortSheet;
    NotificationCenter::Observation m_favoritesObservation;
};
