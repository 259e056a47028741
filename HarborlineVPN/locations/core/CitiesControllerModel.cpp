#include "CitiesControllerModel.h"

#include "LocationsLogging.h"
#include "ScreenNotificationNames.h"

#include <AppPreferences.h>
#include <StoredValues.h>
#include <UserAuthentication.h>

#include <QPointer>

CitiesControllerModel::CitiesControllerModel(QObject* parent) : CitiesControllerModel(Dependencies{}, parent) {}

CitiesControllerModel::CitiesControllerModel(Dependencies dependencies, QObject* parent)
    : QObject(parent), m_dependencies(std::move(dependencies)),
      m_fetcher(m_dependencies.keelDataFetcher ? m_dependencies.keelDataFetcher : KeelDataFetcher::makeDefault()),
      m_eventTracker(m_dependencies.eventTracker ? *m_dependencies.eventTracker : EventTracker::makeDefault()),
      m_connector(m_dependencies.connector) {
    m_enablePing = preference().enablePing();
    m_sortOrder = m_enablePing ? SortOrder::Ping : SortOrder::Alphabetical;
}

CitiesControllerModel::~CitiesControllerModel() {
    clock().cancel(m_timeout);
}

PreservedPreferences CitiesControllerModel::preference() const {
    return m_dependencies.preference ? m_dependencies.preference() : PreservedPreferences();
}

Clock& CitiesControllerModel::clock() const {
    return m_dependencies.clock ? *m_dependencies.clock : Clock::defaultClock();
}

void CitiesControllerModel::addObservers() {
    if (!m_observations.empty())
        return;
    NotificationCenter& center = m_dependencies.center ? *m_dependencies.center : NotificationCenter::defaultCenter();
    const auto observe = [&](const char* name, std::function<void(const Notification&)> handler) {
        m_observations.push_back(center.addObserver(QString::fromLatin1(name), [this, handler](const Notification& n) {
            QPointer<CitiesControllerModel> self(this);
            QMetaObject::invokeMethod(
                this, [self, handler, n] { if (self) handler(n); }, Qt::AutoConnection);
        }));
    };
    observe(KeelDataFetcher::FavoritesUpdatedNotification, [this](const Notification& n) {
        const auto* change = n.objectAs<QVariantMap>();
        if (!change || !change->contains(QStringLiteral("Added")) || !change->contains(QStringLiteral("Object")))
            return;
        const ServerPtr server = change->value(QStringLiteral("Object")).value<ServerPtr>();
        if (!server)
            return;
        for (const ServerPtr& row : m_content) {
            if (row->id == server->id) {
                row->favorite = change->value(QStringLiteral("Added")).toBool();
                if (m_delegate)
                    m_delegate->reloadRow(row->id);
                return;
            }
        }
    });
    observe(ScreenNotificationNames::EnablePingChangedNotification, [this](const Notification&) {
        applyPingSetting();
        refreshPings();
    });
    observe(PreservedPreferences::PreferencesRefreshedNotification, [this](const Notification&) {
        applyPingSetting();
        for (const ServerPtr& row : m_content)
            row->favorite = false;
        if (m_delegate)
            m_delegate->reloadAll();
    });
    observe(UserAuthentication::VPNAccountDidChangeNotification, [this](const Notification&) {
        m_fetching = false;
        ++m_generation;
        applyPingSetting();
        refreshPings();
    });
}

void CitiesControllerModel::setCities(const ServerList& cities, const QString& countryName) {
    m_countryName = countryName;
    setSource(cities);
    search();
}

void CitiesControllerModel::setSource(const ServerList& cities) {
    m_contentWithCities = cities;
    m_index = LocationSearch::Index(cities);
}

void CitiesControllerModel::setSearchingValue(const QString& text) {
    m_searchingValue = text;
    search();
}

void CitiesControllerModel::search() {
    m_content = LocationSearch::search(m_index, m_searchingValue, {}, m_sortOrder, &m_narrowing);
    emit contentChanged();
}

void CitiesControllerModel::setSortOrder(SortOrder order) {
    // Cities have no popularity order.
    if (order == SortOrder::Popularity)
        order = SortOrder::Alphabetical;
    if (order == m_sortOrder)
        return;
    m_sortOrder = order;
    search();
}

void CitiesControllerModel::applyPingSetting() {
    m_enablePing = preference().enablePing();
    setSortOrder(m_enablePing ? SortOrder::Ping : SortOrder::Alphabetical);
}

void CitiesControllerModel::refreshPings() {
    if (!preference().enablePing() || m_fetching || m_contentWithCities.isEmpty())
        return;
    m_fetching = true;
    const quint64 generation = ++m_generation;
    m_eventTracker.mixpanel().time(EventTracker::eventName(AnalyticsEvent::AppPingTime));
    const ServerPtr recommended = StoredValues(m_fetcher->appPreference().defaults())
                                      .codable<ServerPtr>(QString::fromLatin1(AppPreferences::RecommendedServerKey));
    QPointer<CitiesControllerModel> self(this);
    clock().cancel(m_timeout);
    m_timeout = clock().schedule(m_dependencies.refreshTimeout, [self, generation] {
        if (!self)
            return;
        QMetaObject::invokeMethod(self.data(), [self, generation] {
            if (!self || generation != self->m_generation)
                return;
            qCWarning(lcLocations) << "the cities' latencies did not come: the list keeps its values";
            self->m_fetching = false;
            self->m_timeout = 0;
            ++self->m_generation;
        });
    });
    // The whole country, not the search hits: every row keeps its latency.
    m_fetcher->orderCities(m_contentWithCities, recommended, [self, generation](const ServerList& ordered) {
        if (!self)
            return;
        QMetaObject::invokeMethod(self.data(), [self, generation, ordered] {
            if (!self || generation != self->m_generation)
                return;
            self->clock().cancel(self->m_timeout);
            self->m_timeout = 0;
            self->m_fetching = false;
            self->setSource(ordered);
            self->search();
        });
    });
}

void CitiesControllerModel::trackCitiesViewed() const {
    if (m_countryName.isEmpty())
        return;
    m_eventTracker.track(AnalyticsEvent::AppCitiesViewed, QVariantMap{{QStringLiteral("country"), m_countryName}});
}

void CitiesControllerModel::connect(const ServerPtr& server, bool fromSearch) {
    m_connector.connect(server, fromSearch, m_citiesDelegate, AppScreen::Cities);
}
