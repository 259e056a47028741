#include "CountriesViewController.h"

#include "ExploreController.h"
#include "FilterViewController.h"
#include "LocationListModel.h"
#include "LocationTableView.h"
#include "LocationsCellView.h"
#include "SortViewController.h"

#include <AccountCheck.h>
#include <AlertEnvironment.h>
#include <AppManager.h>
#include <ConnectionAlerts.h>
#include <DialogAlertPresenter.h>
#include <L10n.h>
#include <LocationsLogging.h>
#include <WindowSheet.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kSearchLimit = 50;

QPushButton* tabButton(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setCheckable(true);
    button->setFlat(true);
    return button;
}

} // namespace

CountriesViewController::CountriesViewController(QWidget* parent) : CountriesViewController(parent, Dependencies{}) {}

CountriesViewController::CountriesViewController(QWidget* parent, Dependencies dependencies)
    : QWidget(parent), m_dependencies(std::move(dependencies)) {
    setObjectName(QStringLiteral("countriesViewController"));
    m_model = new CountriesModel(m_dependencies.model, this);
    m_model->setDelegate(this);
    m_model->setCountriesDelegate(this);
    m_model->addObservers();

    m_allTab = tabButton(L10n::text("locations.tab.all"), this);
    m_allTab->setObjectName(QStringLiteral("allTabView"));
    m_favoritesTab = tabButton(QString(), this);
    m_favoritesTab->setObjectName(QStringLiteral("favoriteTabView"));
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("searchField"));
    m_search->setPlaceholderText(L10n::text("Search"));
    m_search->setAccessibleName(L10n::text("Search"));
    m_search->setClearButtonEnabled(true);
    m_p2p = new QPushButton(L10n::text("locations.filter.p2p"), this);
    m_p2p->setObjectName(QStringLiteral("btnP2P"));
    m_p2p->setCheckable(true);
    m_sort = new QPushButton(L10n::text("locations.sort"), this);
    m_sort->setObjectName(QStringLiteral("btnSort"));
    m_empty = new QLabel(L10n::text("empty.locations"), this);
    m_empty->setObjectName(QStringLiteral("labelLocations"));
    m_empty->setTextFormat(Qt::PlainText);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->hide();
    m_filter = new QPushButton(L10n::text("locations.filter"), this);
    m_filter->setObjectName(QStringLiteral("btnFilter"));
    m_requestLocation = new QPushButton(L10n::text("locations.request"), this);
    m_requestLocation->setObjectName(QStringLiteral("btnRequestLocation"));
    m_requestLocation->hide();

    m_list = new LocationListModel(this);
    m_list->setShowsCities(true);
    m_cells = new LocationsCellView(this);
    m_cells->setFetcher(m_dependencies.model.keelDataFetcher);
    auto* table = new LocationTableView(L10n::text("locations.accessible.countries"), this);
    m_table = table;
    m_table->setModel(m_list);
    m_table->setItemDelegate(m_cells);
    m_table->setUniformItemSizes(true);

    auto* tabs = new QHBoxLayout;
    tabs->addWidget(m_allTab);
    tabs->addWidget(m_favoritesTab);
    auto* bar = new QHBoxLayout;
    bar->addWidget(m_search, 1);
    bar->addWidget(m_p2p);
    bar->addWidget(m_filter);
    bar->addWidget(m_sort);
    m_explore = new ExploreController(this, m_dependencies.model.preference, m_dependencies.model.center);
    connect(m_model, &CountriesModel::fetchingChanged, m_explore, &ExploreController::modelFetchingChanged);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_explore);
    layout->addLayout(tabs);
    layout->addLayout(bar);
    layout->addWidget(m_empty);
    layout->addWidget(m_requestLocation, 0, Qt::AlignHCenter);
    layout->addWidget(m_table, 1);

    connect(m_allTab, &QPushButton::clicked, this, [this] { showAllTab(); });
    connect(m_favoritesTab, &QPushButton::clicked, this, [this] { showFavoritesTab(); });
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString& text) { searchTextChanged(text); });
    connect(m_p2p, &QPushButton::toggled, this, [this](bool on) { filterPreferrenceChanged(on); });
    connect(m_sort, &QPushButton::clicked, this, [this] { sortButtonClicked(); });
    connect(m_filter, &QPushButton::clicked, this, [this] { filterBy(); });
    connect(m_requestLocation, &QPushButton::clicked, this, [this] { requestLocationClicked(); });
    connect(m_model, &CountriesModel::contentChanged, this, [this] { contentChanged(); });
    connect(m_cells, &LocationsCellView::rowClicked, this, [this](const ServerPtr& server) { selectServer(server); });
    connect(m_cells, &LocationsCellView::showCities, this, [this](const ServerPtr& server) { emit showCities(server); });
    connect(table, &LocationTableView::rowActivated, this, [this](const QModelIndex& index) { activateRow(index); });

    NotificationCenter& center =
        m_dependencies.model.center ? *m_dependencies.model.center : NotificationCenter::defaultCenter();
    m_favoritesObservation = center.addObserver(QString::fromLatin1(KeelDataFetcher::FavoritesUpdatedNotification),
                                                [this](const Notification&) { favoritesChanged(); });
    m_allTab->setChecked(true);
    updateFavoritesTitle();
}

void CountriesViewController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    setControlsEnabled(!m_model->favoriteSelected());
    if (!m_model->favoriteSelected()) {
        m_search->clear();
        m_model->setSearchingValue(QString());
        setEmptyResultShown(false);
        m_model->fetchCountries();
    }
    AppManager& flags = AppManager::shared();
    if (flags.isAlphabaticalSortingEnabled) {
        flags.isPopularitySortingEnabled = false;
        flags.isPingSortingEnabled = false;
        m_model->setSortOrder(LocationSearch::SortOrder::Alphabetical);
    } else if (!flags.isPingSortingEnabled) {
        flags.isPopularitySortingEnabled = !m_model->enablePing();
        flags.isPingSortingEnabled = m_model->enablePing();
    }
    updateFavoritesTitle();
}

void CountriesViewController::setControlsEnabled(bool enabled) {
    for (QPushButton* button : {m_p2p, m_filter, m_sort})
        button->setEnabled(enabled);
}

void CountriesViewController::updateFavoritesTitle() {
    m_favoritesTab->setText(L10n::format("locations.tab.favorites", {QString::number(m_model->favoritesCount())}));
}

void CountriesViewController::showAllTab() {
    m_cells->setSuppressArrow(false);
    m_allTab->setChecked(true);
    m_favoritesTab->setChecked(false);
    setControlsEnabled(true);
    m_search->clear();
    setEmptyResultShown(false);
    m_model->setFavoriteSelected(false);
    m_model->setSearchingValue(QString());
    m_model->fetchCountries();
}

void CountriesViewController::showFavoritesTab() {
    // A favourite keeps the cities it had when it was starred: no arrow.
    m_cells->setSuppressArrow(true);
    m_allTab->setChecked(false);
    m_favoritesTab->setChecked(true);
    setControlsEnabled(false);
    m_search->clear();
    setEmptyResultShown(false);
    m_model->setSearchingValue(QString());
    m_model->setFavoriteSelected(true);
}

void CountriesViewController::searchTextChanged(const QString& typed) {
    QString text = typed;
    if (text.size() > kSearchLimit) {
        text.truncate(kSearchLimit);
        m_search->setText(text);
    }
    m_model->setSearchingValue(text);
    const bool searching = !text.trimmed().isEmpty();
    setControlsEnabled(!searching && !m_model->favoriteSelected());
    setEmptyResultShown(searching && m_model->content().isEmpty());
}

void CountriesViewController::filterPreferrenceChanged(bool on) {
    m_model->setFilter(CountriesModel::FilterBy::P2P, on);
    if (on)
        m_model->trackFilterList();
}

void CountriesViewController::sortButtonClicked() {
    if (m_sortSheet)
        m_sortSheet->close();
    // The sheet marks the order this list is in.
    m_model->markSortFlags();
    m_sortSheet = new SortViewController(this);
    connect(m_sortSheet, &SortViewController::didSelectSort, this, [this](int code) { didSelectSort(code); });
    WindowSheet::place(*m_sortSheet, *this);
    m_sortSheet->show();
}

void CountriesViewController::didSelectSort(int code) {
    m_model->applySort(code);
}

void CountriesViewController::selectServer(const ServerPtr& server) {
    if (!server)
        return;
    const bool allowed =
        m_dependencies.checkUserCanConnect ? m_dependencies.checkUserCanConnect() : AccountCheck(m_dependencies.alerts).checkUserCanConnect();
    if (!allowed)
        return;
    m_model->connect(server, !m_search->text().isEmpty());
}

void CountriesViewController::activateRow(const QModelIndex& index) {
    const ServerPtr server = m_list->server(index.row());
    if (!server)
        return;
    if (m_cells->rowView(index).showsArrow())
        emit showCities(server);
    else
        selectServer(server);
}

void CountriesViewController::contentChanged() {
    m_list->setRows(m_model->content());
    if (!m_model->searchingValue().trimmed().isEmpty())
        setEmptyResultShown(m_model->content().isEmpty());
}

void CountriesViewController::favoritesChanged() {
    updateFavoritesTitle();
    if (!m_model->favoriteSelected())
        return;
    m_model->loadFavorites();
    if (m_model->favoritesCount() == 0)
        showAllTab();
}

void CountriesViewController::reloadRow(const QString& id) {
    m_list->reloadRow(id);
    updateFavoritesTitle();
}

void CountriesViewController::reloadAll() {
    m_list->reloadAll();
}

void CountriesViewController::systemExtensionRequired() {
    AlertDescription alert = LocationConnector::systemExtensionAlert(m_model->preference());
    DialogAlertPresenter::presentThrough(m_dependencies.alerts.get(), std::move(alert));
}

SortViewController* CountriesViewController::sortSheet() const {
    return m_sortSheet;
}

void CountriesViewController::setEmptyResultShown(bool shown) {
    m_empty->setVisible(shown);
    m_requestLocation->setVisible(shown);
}

void CountriesViewController::filterBy() {
    if (m_filterSheet)
        m_filterSheet->close();
    m_filterSheet = new FilterViewController(
        this, m_dependencies.model.center ? m_dependencies.model.center : &NotificationCenter::defaultCenter());
    m_filterSheet->setAttribute(Qt::WA_DeleteOnClose);
    m_filterSheet->setFilterOn(m_model->filterOn(CountriesModel::FilterBy::P2P));
    connect(m_filterSheet, &FilterViewController::didApplyFilter, this, [this](bool on) { didApplyFilter(on); });
    WindowSheet::place(*m_filterSheet, *this);
    m_filterSheet->open();
}

void CountriesViewController::didApplyFilter(bool on) {
    m_model->setFilter(CountriesModel::FilterBy::P2P, on);
    {
        const QSignalBlocker quiet(m_p2p);
        m_p2p->setChecked(on);
    }
    m_model->trackFilterList();
}

void CountriesViewController::requestLocationClicked() {
    QString filters = m_model->activeFilterNames();
    if (filters.size() < 2)
        filters = QStringLiteral("none");
    const QString text = m_search->text();
    m_model->trackLocationRequest(text, filters);
    AlertDescription alert = ConnectionAlerts().requestLocation(text, filters, nullptr);
    DialogAlertPresenter::presentThrough(m_dependencies.alerts.get(), std::move(alert));
}

FilterViewController* CountriesViewController::filterSheet() const {
    return m_filterSheet;
}
