#include "CountriesViewController1.h"

#include "CustomSearchField.h"
#include "FilterViewController.h"
#include "LocationTableView.h"
#include "SectionedLocationCellView.h"
#include "SortViewController.h"

#include <AccountCheck.h>
#include <AppMainTab.h>
#include <BackButton.h>
#include <DialogAlertPresenter.h>
#include <FilterButtonState.h>
#include <L10n.h>
#include <ShellNavigation.h>
#include <WindowSheet.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kSearchLimit = 50;

} // namespace

CountriesViewController1::CountriesViewController1(QWidget* parent)
    : CountriesViewController1(parent, Dependencies{}) {}

CountriesViewController1::CountriesViewController1(QWidget* parent, Dependencies dependencies)
    : QWidget(parent), m_dependencies(std::move(dependencies)) {
    setObjectName(QStringLiteral("countriesViewController1"));
    m_model = new CountriesModel(m_dependencies.model, this);
    m_model->setDelegate(this);
    m_model->setCountriesDelegate(this);
    m_model->addObservers();

    m_back = new BackButton(L10n::text("locations.back"), this);
    m_back->setObjectName(QStringLiteral("backButton"));
    m_search = new CustomSearchField(this);
    m_search->setObjectName(QStringLiteral("searchField"));
    m_search->setAccessibleName(L10n::text("Search"));
    m_p2p = new QPushButton(this);
    m_p2p->setObjectName(QStringLiteral("btnP2P"));
    // Checked, and named so, while the sheet's P2P entry is on: the list is
    // narrowed (showFilterState).
    m_p2p->setCheckable(true);
    m_sort = new QPushButton(L10n::text("locations.sort"), this);
    m_sort->setObjectName(QStringLiteral("btnSort"));
    m_empty = new QLabel(L10n::text("empty.locations"), this);
    m_empty->setObjectName(QStringLiteral("lblLocation"));
    m_empty->setTextFormat(Qt::PlainText);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->hide();

    m_sections = new SectionedLocationModel(this);
    m_cells = new SectionedLocationCellView(this);
    m_cells->setFetcher(m_dependencies.model.keelDataFetcher);
    auto* table = new LocationTableView(L10n::text("locations.accessible.countries"), this);
    m_table = table;
    m_table->setModel(m_sections);
    m_table->setItemDelegate(m_cells);

    auto* bar = new QHBoxLayout;
    bar->addWidget(m_search, 1);
    bar->addWidget(m_p2p);
    bar->addWidget(m_sort);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_back, 0, Qt::AlignLeft);
    layout->addLayout(bar);
    layout->addWidget(m_empty);
    layout->addWidget(m_table, 1);

    connect(m_back, &QPushButton::clicked, this, [this] { popVC(); });
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString& text) { searchTextChanged(text); });
    connect(m_p2p, &QPushButton::clicked, this, [this] {
        // A click opens the sheet; it does not change the filter itself.
        showFilterState();
        showFilterVC();
    });
    connect(m_sort, &QPushButton::clicked, this, [this] { showSortVC(); });
    connect(m_model, &CountriesModel::contentChanged, this, [this] { reloadLocations(); });
    connect(m_cells, &SectionedLocationCellView::filterServer, this, [this](int tag) { filterServer(tag); });
    connect(m_cells, &SectionedLocationCellView::rowClicked, this,
            [this](const ServerPtr& server) { activateRow(server); });
    connect(m_cells, &SectionedLocationCellView::favoriteClicked, this,
            [this](const ServerPtr& server) { favoriteClicked(server); });
    connect(m_cells, &SectionedLocationCellView::showCities, this,
            [this](const ServerPtr& server) { emit showCities(server); });
    table->setRowKeys([this](const QModelIndex& index, int key) { return filterBarKey(index, key); });
    connect(table, &LocationTableView::rowActivated, this, [this](const QModelIndex& index) {
        if (m_sections->kind(index.row()) == SectionedLocationModel::RowKind::FilterBar) {
            filterBarKey(index, Qt::Key_Return);
            return;
        }
        const ServerPtr server = m_sections->server(index.row());
        if (!server)
            return;
        if (m_cells->showsArrow(index))
            emit showCities(server);
        else
            activateRow(server);
    });
    // A star pressed elsewhere (the dashboard, the city list).
    m_favoritesObservation = center().addObserver(
        QString::fromLatin1(KeelDataFetcher::FavoritesUpdatedNotification),
        [this](const Notification&) { m_sections->setFavorites(m_model->preference().favorites()); });
    applyFilterState(Filter::All);
    showFilterState();
}

NotificationCenter& CountriesViewController1::center() const {
    return m_dependencies.model.center ? *m_dependencies.model.center : NotificationCenter::defaultCenter();
}

void CountriesViewController1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    applyFilterState(filterType());
    rereadStores();
    QPointer<CountriesViewController1> self(this);
    m_model->fetchCountries([self](bool) {
        if (self)
            self->reloadLocations();
    });
}

void CountriesViewController1::rereadStores() {
    const PreservedPreferences preference = m_model->preference();
    m_sections->setRecents(preference.recents());
    m_sections->setFavorites(preference.favorites());
}

void CountriesViewController1::applyFilterState(Filter filter) {
    const bool all = filter == Filter::All;
    m_p2p->setEnabled(all);
    m_sort->setEnabled(all);
    m_search->setEnabled(all);
    m_search->clear();
    m_empty->hide();
    m_searching = false;
    m_model->setSearching(false);
    // Searches again with the empty text.
    m_model->setSearchingValue(QString());
}

void CountriesViewController1::showFilterState() {
    const FilterButtonState state = FilterButtonState::forP2P(m_model->filterOn(CountriesModel::FilterBy::P2P));
    m_p2p->setText(state.title);
    m_p2p->setChecked(state.checked);
    m_p2p->setAccessibleName(state.accessibleName);
    m_p2p->setAccessibleDescription(state.accessibleDescription);
    m_p2p->setToolTip(state.accessibleDescription);
}

void CountriesViewController1::reloadLocations() {
    // The filter goes off by itself on a sign-in or an account switch.
    showFilterState();
    const CountriesModel::ServerList& content = m_model->content();
    switch (filterType()) {
    case Filter::PF:
        m_sections->setLocations(CountriesModel::filter(content, CountriesModel::FilterBy::PF));
        break;
    case Filter::P2P:
        m_sections->setLocations(CountriesModel::filter(content, CountriesModel::FilterBy::P2P));
        break;
    case Filter::All:
    case Filter::Recents:
    case Filter::Favorites:
        m_sections->setLocations(content);
        break;
    }
    m_empty->setVisible(m_searching && content.isEmpty());
}

void CountriesViewController1::searchTextChanged(const QString& typed) {
    QString text = typed;
    if (text.size() > kSearchLimit) {
        text.truncate(kSearchLimit);
        m_search->setText(text);
    }
    m_searching = !text.trimmed().isEmpty();
    m_model->setSearching(m_searching);
    if (m_searching) {
        m_p2p->setEnabled(false);
        m_sort->setEnabled(false);
        m_model->setSearchingValue(text);
    } else {
        applyFilterState(filterType());
    }
    reloadLocations();
}

void CountriesViewController1::filterServer(int tag) {
    const std::optional<Filter> filter = SectionedLocationModel::filterFromTag(tag);
    if (!filter)
        return;
    if (*filter == Filter::Recents || *filter == Filter::Favorites)
        rereadStores();
    m_sections->setFilterType(*filter);
    m_cells->filterBar().highlight(int(*filter));
    applyFilterState(*filter);
    reloadLocations();
}

bool CountriesViewController1::filterBarKey(const QModelIndex& index, int key) {
    if (m_sections->kind(index.row()) != SectionedLocationModel::RowKind::FilterBar)
        return false;
    const int row = index.row();
    if (!m_cells->filterBar().keyPressed(key))
        return false;
    // A chosen filter brings the list back anew: the cursor stays on the bar.
    m_table->selectionModel()->setCurrentIndex(m_sections->index(row), QItemSelectionModel::NoUpdate);
    m_table->update(m_sections->index(row));
    return true;
}

void CountriesViewController1::showFilterVC() {
    if (m_filterSheet)
        m_filterSheet->close();
    m_filterSheet = new FilterViewController(this, &center());
    m_filterSheet->setAttribute(Qt::WA_DeleteOnClose);
    m_filterSheet->setFilterOn(m_model->filterOn(CountriesModel::FilterBy::P2P));
    connect(m_filterSheet, &FilterViewController::didApplyFilter, this, [this](bool on) { didApplyFilter(on); });
    WindowSheet::place(*m_filterSheet, *this);
    m_filterSheet->open();
}

void CountriesViewController1::didApplyFilter(bool on) {
    m_model->setFilter(CountriesModel::FilterBy::P2P, on);
    m_model->trackFilterList();
    reloadLocations();
}

void CountriesViewController1::showSortVC() {
    if (m_sortSheet)
        m_sortSheet->close();
    // The sheet marks the order this list is in.
    m_model->markSortFlags();
    m_sortSheet = new SortViewController(this);
    connect(m_sortSheet, &SortViewController::didSelectSort, this, [this](int code) { didSelectSort(code); });
    WindowSheet::place(*m_sortSheet, *this);
    m_sortSheet->show();
}

void CountriesViewController1::didSelectSort(int code) {
    m_model->applySort(code);
}

void CountriesViewController1::popVC() {
    ShellNavigation::show(AppMainTab::Dashboard, center());
}

void CountriesViewController1::activateRow(const ServerPtr& server) {
    if (!server)
        return;
    const bool allowed = m_dependencies.checkUserCanConnect ? m_dependencies.checkUserCanConnect()
                                                            : AccountCheck(m_dependencies.alerts).checkUserCanConnect();
    if (!allowed)
        return;
    // A connection being dialled ignores the rows.
    if (m_model->connector().keel().connectionInfo().state == KeelConnectionState::Connecting)
        return;
    didSelectServer(server);
}

void CountriesViewController1::didSelectServer(const ServerPtr& server) {
    DedicatedConnectFlow::Dependencies flow;
    flow.model = m_model;
    flow.alerts = m_dependencies.alerts;
    flow.killSession = m_dependencies.killSession;
    flow.user = m_dependencies.model.user;
    DedicatedConnectFlow(std::move(flow)).connect(server);
}

void CountriesViewController1::favoriteClicked(const ServerPtr& server) {
    if (!server)
        return;
    // The star changed the shared row and the stored favourites already;
    // the favourites list follows the store.
    m_sections->setFavorites(m_model->preference().favorites());
}

void CountriesViewController1::putCursorOn(const ServerPtr& location) {
    if (!location)
        return;
    for (int row = 0; row < m_sections->rowCount(); ++row) {
        const ServerPtr shown = m_sections->server(row);
        if (shown && shown->id == location->id) {
            m_table->selectionModel()->setCurrentIndex(m_sections->index(row), QItemSelectionModel::NoUpdate);
            return;
        }
    }
}

void CountriesViewController1::reloadRow(const QString& id) {
    m_sections->reloadRow(id);
}

void CountriesViewController1::reloadAll() {
    m_sections->reloadAll();
}

void CountriesViewController1::systemExtensionRequired() {
    AlertDescription alert = LocationConnector::systemExtensionAlert(m_model->preference());
    DialogAlertPresenter::presentThrough(m_dependencies.alerts.get(), std::move(alert));
}

FilterViewController* CountriesViewController1::filterSheet() const {
    return m_filterSheet;
}

SortViewController* CountriesViewController1::sortSheet() const {
    return m_sortSheet;
}
