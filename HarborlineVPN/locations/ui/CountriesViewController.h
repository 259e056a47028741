#pragma once

#include <ContentUpdateDelegate.h>
#include <CountriesModel.h>

#include <AlertPresenting.h>

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class LocationListModel;
class LocationsCellView;
class FilterViewController;
class SortViewController;
class ExploreController;

// The country list of the Locations tab: an "All" and a "Favorites (n)" tab,
// a search field, the P2P filter, the sort sheet and the list, whose rows
// connect when clicked. A thin screen over its CountriesModel.
class CountriesViewController : public QWidget, public ContentUpdateDelegate, public CountriesModelDelegate {
    Q_OBJECT

public:
    using ServerPtr = CountriesModel::ServerPtr;

    struct Dependencies {
        CountriesModel::Dependencies model;
        std::shared_ptr<AlertPresenting> alerts;     // none: alert dialogs
        std::function<bool()> checkUserCanConnect;   // none: the account check
    };

    explicit CountriesViewController(QWidget* parent = nullptr);
    CountriesViewController(QWidget* parent, Dependencies dependencies);

    CountriesModel& model() { return *m_model; }
    LocationListModel& listModel() { return *m_list; }
    QListView* tableView() const { return m_table; }
    QLineEdit* searchField() const { return m_search; }
    QPushButton* p2pButton() const { return m_p2p; }
    QPushButton* sortButton() const { return m_sort; }
    QPushButton* allTab() const { return m_allTab; }
    QPushButton* favoritesTab() const { return m_favoritesTab; }
    QLabel* labelLocations() const { return m_empty; }
    QPushButton* filterButton() const { return m_filter; }
    // Shown with labelLocations: asks for the location the search missed.
    QPushButton* requestLocationButton() const { return m_requestLocation; }
    FilterViewController* filterSheet() const;
    ExploreController* explore() const { return m_explore; }
    SortViewController* sortSheet() const;

    // The actions of the controls, as the tests and the controls call them.
    void showAllTab();
    void showFavoritesTab();
    void searchTextChanged(const QString& text);
    void filterPreferrenceChanged(bool on);
    // The filter sheet, and its answer.
    void filterBy();
    void didApplyFilter(bool on);
    void requestLocationClicked();
    void sortButtonClicked();
    void didSelectSort(int code);
    void selectServer(const ServerPtr& server);
    // Return on a row: a country with the cities arrow opens its cities,
    // any other row connects.
    void activateRow(const QModelIndex& index);

    // ContentUpdateDelegate, CountriesModelDelegate.
    void reloadRow(const QString& id) override;
    void reloadAll() override;
    void systemExtensionRequired() override;

signals:
    // The arrow of a country with cities.
    void showCities(const ServerPtr& country);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setControlsEnabled(bool enabled);
    void contentChanged();
    void setEmptyResultShown(bool shown);
    void updateFavoritesTitle();
    void favoritesChanged();

    Dependencies m_dependencies;
    CountriesModel* m_model;
    LocationListModel* m_list;
    LocationsCellView* m_cells;
    QListView* m_table;
    QLineEdit* m_search;
    QPushButton* m_p2p;
    QPushButton* m_sort;
    QPushButton* m_allTab;
    QPushButton* m_favoritesTab;
    QLabel* m_empty;
    QPushButton* m_filter;
    QPushButton* m_requestLocation;
    QPointer<FilterViewController> m_filterSheet;
    ExploreController* m_explore;
    QPointer<SortViewController> m_sortSheet;
    NotificationCenter::Observation m_favoritesObservation;
};
