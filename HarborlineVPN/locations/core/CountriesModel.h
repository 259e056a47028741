#pragma once

#include "ContentUpdateDelegate.h"
#include "LocationConnector.h"
#include "LocationSearch.h"

#include <ApiResult.h>
#include <Clock.h>
#include <EventTracker.h>
#include <JsonDecoder.h>
#include <KeelDataFetcher.h>
#include <NotificationCenter.h>
#include <PreservedPreferences.h>

#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

// The model behind the country lists (all locations, favourites, search) and
// the dedicated-IP screen: it loads the countries through the data fetcher,
// orders them by measured latency when ping is on, keeps the favourites,
// searches, filters and orders what the list shows (LocationSearch), follows
// the settings, account, login and network notifications, and connects from
// a row (LocationConnector).
//
// Main thread. Answers of the fetcher and the SDK are brought to the main
// thread before they touch the lists.
class CountriesModel : public QObject {
    Q_OBJECT

public:
    using Server = KeelDataFetcherTypes::Server;
    using ServerPtr = std::shared_ptr<Server>;
    using ServerList = QList<ServerPtr>;
    using FilterBy = LocationSearch::FilterBy;
    using SortOrder = LocationSearch::SortOrder;
    using FetchCompletion = std::function<void(bool succeeded)>;

    // One server filter: on or off, its display and analytics name.
    struct FilterStructure {
        bool status = false;
        QString name;
        bool operator==(const FilterStructure&) const = default;
    };

    // The back end's answer whether the dedicated IP is in use elsewhere.
    struct DedicatedIPStatusModel {
        std::optional<bool> connected;
        static DedicatedIPStatusModel decode(JsonDecoder& decoder);
    };
    using StatusCompletion = std::function<void(const ApiResult<DedicatedIPStatusModel>&)>;
    // Asks the back end for the status of `ip` under the VPN user name.
    using StatusRequest = std::function<void(const QString& vpnUsername, const QString& ip, StatusCompletion)>;

    struct Dependencies {
        std::shared_ptr<KeelDataFetcher> keelDataFetcher;  // none: KeelDataFetcher::makeDefault()
        std::function<PreservedPreferences()> preference;  // none: the standard stores
        std::function<User()> user;                        // none: User()
        std::optional<EventTracker> eventTracker;          // none: EventTracker::makeDefault()
        NotificationCenter* center = nullptr;              // none: the default centre
        Clock* clock = nullptr;                            // none: the default clock
        LocationConnector::Dependencies connector;
        StatusRequest dedicatedIPStatus;                   // none: the back-end client
        // How long a latency ordering may take before the list stops waiting.
        std::chrono::milliseconds orderingTimeout{30'000};
        // Retries of a failed load, each after twice the wait of the last.
        int loadRetries = 4;
        std::chrono::milliseconds firstRetryDelay{1'000};
    };

    explicit CountriesModel(QObject* parent = nullptr);
    explicit CountriesModel(Dependencies dependencies, QObject* parent = nullptr);
    ~CountriesModel() override;

    void setDelegate(ContentUpdateDelegate* delegate) { m_delegate = delegate; }
    void setCountriesDelegate(CountriesModelDelegate* delegate) { m_countriesDelegate = delegate; }

    // Registers the observers of the settings, account, login, network and
    // favourites notifications. Once.
    void addObservers();

    // Loads the countries (and orders them by latency when ping is on). A
    // load asked for while one runs waits for it; every caller hears the
    // outcome. A failed load is reported (false), and the load without a
    // completion tries again with a growing wait, a bounded number of times.
    void fetchCountries(FetchCompletion completion = nullptr);
    void loadFavorites();
    int favoritesCount() const;

    // Search and filters: set the text or a filter, the list follows.
    void setFavoriteSelected(bool selected);
    bool favoriteSelected() const { return m_favoriteSelected; }
    void setSearchingValue(const QString& text);
    const QString& searchingValue() const { return m_searchingValue; }
    bool searching() const { return m_searching; }
    void setSearching(bool searching) { m_searching = searching; }
    void setFilter(FilterBy filter, bool on);
    bool filterOn(FilterBy filter) const;
    const std::map<FilterBy, FilterStructure>& filterValue() const { return m_filterValue; }
    // The names of the filters that are on, joined with ", ".
    QString activeFilterNames() const;
    // Recomputes what the list shows.
    void search();
    // The rows that carry the filter's feature (None: all), in order; the
    // lists the model keeps are not changed.
    static ServerList filter(const ServerList& rows, FilterBy by);

    // Orders.
    SortOrder sortOrder() const { return m_sortOrder; }
    void setSortOrder(SortOrder order);
    // The sort sheet's choice (0 alphabetical, 1 popularity, other ping):
    // sets the order and the shared sort flags.
    void applySort(int code);
    // The order that follows the ping setting: Ping when on, else Popularity.
    SortOrder defaultSortOrder() const;
    // The shared sort flags name the order this model's list is sorted in
    // (the sort sheet shows them); setSortOrder() sets them too.
    void markSortFlags() const { markSortFlags(m_sortOrder); }
    bool enablePing() const { return m_enablePing; }

    // What the list shows now, in sortOrder().
    const ServerList& content() const { return m_content; }
    const ServerList& countriesContent() const { return m_countriesContent; }
    const ServerList& contentWithCities() const { return m_contentWithCities; }
    const ServerList& favoritesContent() const { return m_favoritesContent; }
    bool fetching() const { return m_fetching; }

    // Zero or one dedicated-IP row from the stored dedicated-IP record.
    ServerList dedicatedIPServer() const;
    void fetchDedicatedIPStatus(const QString& ip, StatusCompletion completion) const;

    // Connects to `server` (see LocationConnector).
    void connect(const ServerPtr& server, bool fromSearch,
                 std::function<void(std::optional<EngineError>)> completion = nullptr);

    void trackLocationRequest(const QString& searchText, const QString& filter) const;
    void trackFilterList() const;

    PreservedPreferences preference() const;
    const LocationConnector& connector() const { return m_connector; }

signals:
    void contentChanged();
    void fetchingChanged(bool fetching);
    void sortOrderChanged(LocationSearch::SortOrder order);

private:
    static void markSortFlags(SortOrder order);
    void startLoad();
    void loadFailed();
    void loadDelivered(const ServerList& rows);
    void didOrderCountries(const ServerList& rows, quint64 generation);
    void didOrderCities(const ServerList& countries, const ServerList& cities, quint64 generation);
    void finishLoad(bool succeeded);
    void setContent(ServerList content);
    void setSourceRows(const ServerList& rows);
    void onMain(std::function<void()> work);
    void pingSettingChanged();
    void favoritesChanged(const Notification& notification);
    void resetP2P();
    QList<FilterBy> activeFilters() const;
    NotificationCenter& center() const;
    Clock& clock() const;

    Dependencies m_dependencies;
    std::shared_ptr<KeelDataFetcher> m_fetcher;
    EventTracker m_eventTracker;
    LocationConnector m_connector;
    ContentUpdateDelegate* m_delegate = nullptr;
    CountriesModelDelegate* m_countriesDelegate = nullptr;

    bool m_favoriteSelected = false;
    bool m_fetching = false;
    bool m_searching = false;
    bool m_enablePing = false;
    QString m_searchingValue;
    SortOrder m_sortOrder = SortOrder::Popularity;
    std::map<FilterBy, FilterStructure> m_filterValue;

    ServerList m_content;
    ServerList m_contentWithCities;
    ServerList m_countriesContent;
    ServerList m_favoritesContent;
    LocationSearch::Index m_countriesIndex;
    LocationSearch::Index m_favoritesIndex;
    LocationSearch::Narrowing m_narrowing;

    std::vector<FetchCompletion> m_waiting;
    quint64 m_generation = 0;
    int m_failures = 0;
    Clock::TimerId m_retryTimer = 0;
    Clock::TimerId m_orderingTimer = 0;
    std::vector<NotificationCenter::Observation> m_observations;
};
