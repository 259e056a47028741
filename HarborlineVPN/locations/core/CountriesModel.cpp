#include "CountriesModel.h"

#include "LocationsLogging.h"
#include "ScreenNotificationNames.h"

#include <AppManager.h>
#include <Networking.h>
#include <StoredValues.h>
#include <User.h>
#include <UserAuthentication.h>

#include <QMetaObject>
#include <QThread>

namespace {

QString name(const char* text) {
    return QString::fromLatin1(text);
}

} // namespace

CountriesModel::DedicatedIPStatusModel CountriesModel::DedicatedIPStatusModel::decode(JsonDecoder& decoder) {
    DedicatedIPStatusModel model;
    model.connected = decoder.optionalBoolean(QStringLiteral("connected"));
    return model;
}

CountriesModel::CountriesModel(QObject* parent) : CountriesModel(Dependencies{}, parent) {}

CountriesModel::CountriesModel(Dependencies dependencies, QObject* parent)
    : QObject(parent), m_dependencies(std::move(dependencies)),
      m_fetcher(m_dependencies.keelDataFetcher ? m_dependencies.keelDataFetcher : KeelDataFetcher::makeDefault()),
      m_eventTracker(m_dependencies.eventTracker ? *m_dependencies.eventTracker : EventTracker::makeDefault()),
      m_connector(m_dependencies.connector) {
    m_enablePing = preference().enablePing();
    m_sortOrder = defaultSortOrder();
    m_filterValue[FilterBy::P2P] = FilterStructure{false, QStringLiteral("p2p")};
}

CountriesModel::~CountriesModel() {
    clock().cancel(m_retryTimer);
    clock().cancel(m_orderingTimer);
}

PreservedPreferences CountriesModel::preference() const {
    return m_dependencies.preference ? m_dependencies.preference() : PreservedPreferences();
}

NotificationCenter& CountriesModel::center() const {
    return m_dependencies.center ? *m_dependencies.center : NotificationCenter::defaultCenter();
}

Clock& CountriesModel::clock() const {
    return m_dependencies.clock ? *m_dependencies.clock : Clock::defaultClock();
}

void CountriesModel::onMain(std::function<void()> work) {
    if (QThread::currentThread() == thread()) {
        work();
        return;
    }
    QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}

// --- observers -------------------------------------------------------------------

void CountriesModel::addObservers() {
    if (!m_observations.empty())
        return;
    NotificationCenter& c = center();
    const auto observe = [&](const QString& notification, std::function<void(const Notification&)> handler) {
        m_observations.push_back(c.addObserver(notification, [this, handler](const Notification& n) {
            // Posts may come from any thread; the lists change on the main one.
            onMain([this, handler, n] { handler(n); });
        }));
    };
    observe(name(KeelDataFetcher::FavoritesUpdatedNotification),
            [this](const Notification& n) { favoritesChanged(n); });
    observe(name(ScreenNotificationNames::EnablePingChangedNotification),
            [this](const Notification&) { pingSettingChanged(); });
    observe(name(PreservedPreferences::PreferencesRefreshedNotification), [this](const Notification&) {
        m_enablePing = preference().enablePing();
        setSortOrder(defaultSortOrder());
        for (const ServerPtr& row : m_content) {
            row->favorite = false;
            if (row->servers) {
                for (const ServerPtr& city : *row->servers)
                    city->favorite = false;
            }
        }
        if (m_delegate)
            m_delegate->reloadAll();
    });
    observe(name(UserAuthentication::VPNAccountDidChangeNotification), [this](const Notification&) {
        m_fetching = false;
        emit fetchingChanged(false);
        if (m_delegate)
            m_delegate->reloadAll();
        resetP2P();
    });
    observe(name(Networking::ReachabilityChangedNotification), [this](const Notification& n) {
        const auto* change = n.objectAs<QVariantMap>();
        if (change && change->value(QStringLiteral("reachable")).toBool() && m_delegate)
            m_delegate->reloadAll();
    });
    observe(name(ScreenNotificationNames::RefreshPingValues), [this](const Notification&) { pingSettingChanged(); });
    observe(name(User::LoggedInChangedNotification), [this](const Notification&) { resetP2P(); });
}

void CountriesModel::pingSettingChanged() {
    m_enablePing = preference().enablePing();
    setSortOrder(defaultSortOrder());
    fetchCountries();
}

void CountriesModel::resetP2P() {
    m_filterValue[FilterBy::P2P] = FilterStructure{false, QStringLiteral("p2p")};
    search();
}

void CountriesModel::favoritesChanged(const Notification& notification) {
    const auto* change = notification.objectAs<QVariantMap>();
    if (!change || !change->contains(QStringLiteral("Added")) || !change->contains(QStringLiteral("Object")))
        return;
    const QVariant object = change->value(QStringLiteral("Object"));
    if (!object.canConvert<ServerPtr>())
        return;
    const ServerPtr server = object.value<ServerPtr>();
    if (!server)
        return;
    const bool added = change->value(QStringLiteral("Added")).toBool();
    for (const ServerPtr& row : m_content) {
        if (row->id == server->id) {
            row->favorite = added;
            if (m_delegate)
                m_delegate->reloadRow(row->id);
            return;
        }
    }
}

// --- load -------------------------------------------------------------------------

void CountriesModel::fetchCountries(FetchCompletion completion) {
    if (completion)
        m_waiting.push_back(std::move(completion));
    if (m_fetching)
        return;
    clock().cancel(m_retryTimer);
    m_retryTimer = 0;
    startLoad();
}

void CountriesModel::startLoad() {
    m_fetching = true;
    emit fetchingChanged(true);
    const quint64 generation = ++m_generation;
    m_enablePing = preference().enablePing();
    m_eventTracker.mixpanel().time(EventTracker::eventName(AnalyticsEvent::AppLocationLoadTime));
    const QList<KeelCountry> cached = m_fetcher->appPreference().countries();
    QPointer<CountriesModel> self(this);
    m_fetcher->fetchCountries(cached, [self, generation](const ServerList& rows, bool failed) {
        if (!self)
            return;
        self->onMain([self, generation, rows, failed] {
            if (!self || generation != self->m_generation)
                return;
            if (failed)
                self->loadFailed();
            else
                self->loadDelivered(rows);
        });
    });
}

void CountriesModel::loadFailed() {
    qCWarning(lcLocations) << "the country list could not be loaded";
    const bool retry = m_waiting.empty() && m_failures < m_dependencies.loadRetries;
    finishLoad(false);
    if (!retry) {
        m_failures = 0;
        return;
    }
    const auto delay = m_dependencies.firstRetryDelay * (1 << m_failures);
    ++m_failures;
    QPointer<CountriesModel> self(this);
    m_retryTimer = clock().schedule(delay, [self] {
        if (!self)
            return;
        self->onMain([self] {
            if (!self)
                return;
            self->m_retryTimer = 0;
            if (!self->m_fetching)
                self->startLoad();
        });
    });
}

void CountriesModel::setSourceRows(const ServerList& rows) {
    m_countriesContent = rows;
    m_countriesIndex = LocationSearch::Index(rows);
}

void CountriesModel::loadDelivered(const ServerList& rows) {
    m_failures = 0;
    setSourceRows(rows);
    if (!preference().enablePing()) {
        ServerList withCities;
        withCities.reserve(rows.size());
        for (const ServerPtr& country : rows) {
            withCities.append(country);
            if (country->servers)
                withCities.append(*country->servers);
        }
        m_contentWithCities = withCities;
        search();
        finishLoad(true);
        return;
    }
    // Latency ordering: countries first, then every city.
    const quint64 generation = m_generation;
    m_eventTracker.mixpanel().time(EventTracker::eventName(AnalyticsEvent::AppPingTime));
    QPointer<CountriesModel> self(this);
    clock().cancel(m_orderingTimer);
    m_orderingTimer = clock().schedule(m_dependencies.orderingTimeout, [self, generation] {
        if (!self)
            return;
        self->onMain([self, generation] {
            if (!self || generation != self->m_generation || !self->m_fetching)
                return;
            qCWarning(lcLocations) << "the latency ordering did not answer: the list keeps its order";
            self->m_orderingTimer = 0;
            ++self->m_generation;
            self->finishLoad(true);
        });
    });
    m_fetcher->orderCountries(rows, [self, generation](const ServerList& ordered) {
        if (!self)
            return;
        self->onMain([self, generation, ordered] {
            if (self && generation == self->m_generation)
                self->didOrderCountries(ordered, generation);
        });
    });
}

void CountriesModel::didOrderCountries(const ServerList& rows, quint64 generation) {
    setSourceRows(rows);
    ServerList cities;
    for (const ServerPtr& country : rows) {
        if (country->servers)
            cities.append(*country->servers);
    }
    search();
    m_eventTracker.mixpanel().time(EventTracker::eventName(AnalyticsEvent::AppPingTime));
    const ServerPtr recommended = StoredValues(m_fetcher->appPreference().defaults())
                                       .codable<ServerPtr>(name(AppPreferences::RecommendedServerKey));
    QPointer<CountriesModel> self(this);
    m_fetcher->orderCities(cities, recommended, [self, generation, rows](const ServerList& ordered) {
        if (!self)
            return;
        self->onMain([self, generation, rows, ordered] {
            if (self && generation == self->m_generation)
                self->didOrderCities(rows, ordered, generation);
        });
    });
}

void CountriesModel::didOrderCities(const ServerList& countries, const ServerList& cities, quint64) {
    clock().cancel(m_orderingTimer);
    m_orderingTimer = 0;
    ServerList all = countries;
    all.append(cities);
    m_contentWithCities = all;
    // The latencies changed in place: the orders of the index are stale.
    setSourceRows(m_countriesContent);
    search();
    PreservedPreferences store = preference();
    store.setPingedAt(clock().now());
    if (const auto detail = User(store.userPreference()).dedicatedIPDetail(); detail && !detail->hosts.isEmpty())
        m_connector.keel().pingDedicatedIPServers(detail->hosts);
    finishLoad(true);
    center().post(name(ScreenNotificationNames::PingedAtChangedNotification));
}

void CountriesModel::finishLoad(bool succeeded) {
    m_fetching = false;
    emit fetchingChanged(false);
    std::vector<FetchCompletion> waiting;
    waiting.swap(m_waiting);
    for (const FetchCompletion& completion : waiting)
        completion(succeeded);
}

// --- favourites ------------------------------------------------------------------

void CountriesModel::loadFavorites() {
    m_favoritesContent = preference().favorites();
    m_favoritesIndex = LocationSearch::Index(m_favoritesContent);
    if (m_favoriteSelected)
        search();
}

int CountriesModel::favoritesCount() const {
    return int(preference().favorites().size());
}

void CountriesModel::setFavoriteSelected(bool selected) {
    m_favoriteSelected = selected;
    if (selected)
        loadFavorites();
    search();
}

// --- search, filters, order ---------------------------------------------------------

void CountriesModel::setSearchingValue(const QString& text) {
    m_searchingValue = text;
    m_searching = !text.isEmpty();
    search();
}

void CountriesModel::setFilter(FilterBy filter, bool on) {
    auto it = m_filterValue.find(filter);
    if (it == m_filterValue.end())
        return;
    it->second.status = on;
    search();
}

bool CountriesModel::filterOn(FilterBy filter) const {
    const auto it = m_filterValue.find(filter);
    return it != m_filterValue.end() && it->second.status;
}

QList<CountriesModel::FilterBy> CountriesModel::activeFilters() const {
    QList<FilterBy> filters;
    for (const auto& [by, structure] : m_filterValue) {
        if (structure.status)
            filters.append(by);
    }
    return filters;
}

QString CountriesModel::activeFilterNames() const {
    QStringList names;
    for (const auto& [by, structure] : m_filterValue) {
        if (structure.status)
            names.append(structure.name);
    }
    return names.join(QStringLiteral(", "));
}

void CountriesModel::search() {
    const LocationSearch::Index& index = m_favoriteSelected ? m_favoritesIndex : m_countriesIndex;
    // Favourites keep the order in which they were stored.
    const std::optional<SortOrder> order = m_favoriteSelected ? std::nullopt : std::optional(m_sortOrder);
    setContent(LocationSearch::search(index, m_searchingValue, activeFilters(), order, &m_narrowing));
}

CountriesModel::ServerList CountriesModel::filter(const ServerList& rows, FilterBy by) {
    ServerList kept;
    for (const ServerPtr& row : rows) {
        if (row && LocationSearch::hasFeature(*row, by))
            kept.append(row);
    }
    return kept;
}

void CountriesModel::setContent(ServerList content) {
    m_content = std::move(content);
    emit contentChanged();
}

CountriesModel::SortOrder CountriesModel::defaultSortOrder() const {
    return m_enablePing ? SortOrder::Ping : SortOrder::Popularity;
}

void CountriesModel::markSortFlags(SortOrder order) {
    // The sort sheet shows the order the list really has.
    AppManager& flags = AppManager::shared();
    flags.isAlphabaticalSortingEnabled = order == SortOrder::Alphabetical;
    flags.isPopularitySortingEnabled = order == SortOrder::Popularity;
    flags.isPingSortingEnabled = order == SortOrder::Ping;
}

void CountriesModel::setSortOrder(SortOrder order) {
    markSortFlags(order);
    if (order == m_sortOrder)
        return;
    m_sortOrder = order;
    emit sortOrderChanged(order);
    search();
}

void CountriesModel::applySort(int code) {
    switch (code) {
    case 0:
        setSortOrder(SortOrder::Alphabetical);
        return;
    case 1:
        setSortOrder(SortOrder::Popularity);
        return;
    default:
        m_enablePing = preference().enablePing();
        setSortOrder(defaultSortOrder());
        return;
    }
}

// --- dedicated IP ---------------------------------------------------------------------

CountriesModel::ServerList CountriesModel::dedicatedIPServer() const {
    const User user = m_dependencies.user ? m_dependencies.user() : User();
    const auto detail = user.dedicatedIPDetail();
    if (!detail || detail->ip.isEmpty())
        return {};
    auto row = std::make_shared<Server>(detail->ip, detail->ip, KeelDataFetcherTypes::ServerType::DedicatedIp,
                                        detail->iso, QStringList());
    row->hosts = detail->hosts;
    row->ip = detail->ip;
    return {row};
}

void CountriesModel::fetchDedicatedIPStatus(const QString& ip, StatusCompletion completion) const {
    const User user = m_dependencies.user ? m_dependencies.user() : User();
    const QString vpnUsername = user.vpnUsername().value_or(QString());
    if (m_dependencies.dedicatedIPStatus) {
        m_dependencies.dedicatedIPStatus(vpnUsername, ip, std::move(completion));
        return;
    }
    Networking::shared().get<DedicatedIPStatusModel>(
        Endpoint::CheckDedicatedIPStatus,
        QVariantMap{{QStringLiteral("vpn_username"), vpnUsername}, {QStringLiteral("dedicated_ip"), ip}},
        std::move(completion));
}

// --- connect and analytics --------------------------------------------------------------

void CountriesModel::connect(const ServerPtr& server, bool fromSearch,
                             std::function<void(std::optional<EngineError>)> completion) {
    m_connector.connect(server, fromSearch, m_countriesDelegate, AppScreen::Locations, std::move(completion));
}

void CountriesModel::trackLocationRequest(const QString& searchText, const QString& filter) const {
    m_eventTracker.track(AnalyticsEvent::AppSubmitRequestLocation,
                         QVariantMap{{QStringLiteral("search_bar_content"), searchText},
                                     {QStringLiteral("search_filter"), filter}});
}

void CountriesModel::trackFilterList() const {
    m_eventTracker.track(AnalyticsEvent::AppFilterList,
                         QVariantMap{{QStringLiteral("selected_filters_list"), activeFilterNames()}});
}
