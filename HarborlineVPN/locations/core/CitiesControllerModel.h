#pragma once

#include "ContentUpdateDelegate.h"
#include "LocationConnector.h"
#include "LocationSearch.h"

#include <Clock.h>
#include <EventTracker.h>
#include <KeelDataFetcher.h>
#include <NotificationCenter.h>
#include <PreservedPreferences.h>

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

// The model behind the cities of one country: its rows, the search, the
// order (by name, or by latency when ping is on), a latency refresh, the
// stars, and connecting from a row. Main thread.
class CitiesControllerModel : public QObject {
    Q_OBJECT

public:
    using ServerPtr = std::shared_ptr<KeelDataFetcherTypes::Server>;
    using ServerList = QList<ServerPtr>;
    using SortOrder = LocationSearch::SortOrder;

    struct Dependencies {
        std::shared_ptr<KeelDataFetcher> keelDataFetcher;  // none: KeelDataFetcher::makeDefault()
        std::function<PreservedPreferences()> preference;  // none: the standard stores
        std::optional<EventTracker> eventTracker;          // none: EventTracker::makeDefault()
        NotificationCenter* center = nullptr;
        Clock* clock = nullptr;
        LocationConnector::Dependencies connector;
        std::chrono::milliseconds refreshTimeout{30'000};
    };

    explicit CitiesControllerModel(QObject* parent = nullptr);
    explicit CitiesControllerModel(Dependencies dependencies, QObject* parent = nullptr);
    ~CitiesControllerModel() override;

    void setDelegate(ContentUpdateDelegate* delegate) { m_delegate = delegate; }
    void setCitiesDelegate(CitiesModelDelegate* delegate) { m_citiesDelegate = delegate; }
    void addObservers();

    // The country whose cities are shown.
    void setCities(const ServerList& cities, const QString& countryName);
    const QString& countryName() const { return m_countryName; }

    void setSearchingValue(const QString& text);
    const QString& searchingValue() const { return m_searchingValue; }
    void search();
    SortOrder sortOrder() const { return m_sortOrder; }
    void setSortOrder(SortOrder order);
    // Re-reads the ping setting and takes its order.
    void applyPingSetting();
    bool enablePing() const { return m_enablePing; }

    // Orders every city of the country by measured latency (ping on only;
    // once at a time; gives up after the refresh time-out).
    void refreshPings();
    bool fetching() const { return m_fetching; }
    void trackCitiesViewed() const;

    void connect(const ServerPtr& server, bool fromSearch);

    const ServerList& content() const { return m_content; }
    const ServerList& contentWithCities() const { return m_contentWithCities; }

signals:
    void contentChanged();

private:
    void setSource(const ServerList& cities);
    PreservedPreferences preference() const;
    Clock& clock() const;

    Dependencies m_dependencies;
    std::shared_ptr<KeelDataFetcher> m_fetcher;
    EventTracker m_eventTracker;
    LocationConnector m_connector;
    ContentUpdateDelegate* m_delegate = nullptr;
    CitiesModelDelegate* m_citiesDelegate = nullptr;
    bool m_fetching = false;
    bool m_enablePing = false;
    quint64 m_generation = 0;
    Clock::TimerId m_timeout = 0;
    QString m_searchingValue;
    QString m_countryName;
    SortOrder m_sortOrder = SortOrder::Alphabetical;
    ServerList m_content;
    ServerList m_contentWithCities;
    LocationSearch::Index m_index;
    LocationSearch::Narrowing m_narrowing;
    std::vector<NotificationCenter::Observation> m_observations;
};
