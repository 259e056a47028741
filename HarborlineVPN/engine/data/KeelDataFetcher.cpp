#include "KeelDataFetcher.h"

#include "EngineLogging.h"
#include "KeelManagerAdapter.h"
#include "KeelServerRows.h"

#include <StoredValues.h>

#include <QHash>
#include <QSet>
#include <QVariant>

namespace {

QString key(const char* name) {
    return QString::fromLatin1(name);
}

// Every row of `rows` and of their nested rows, by id.
QHash<QString, KeelDataFetcher::ServerPtr> indexById(const KeelDataFetcher::ServerList& rows) {
    QHash<QString, KeelDataFetcher::ServerPtr> index;
    index.reserve(rows.size());
    for (const auto& row : rows) {
        if (!row)
            continue;
        index.insert(row->id, row);
        if (row->servers) {
            for (const auto& nested : *row->servers) {
                if (nested)
                    index.insert(nested->id, nested);
            }
        }
    }
    return index;
}

// `rows` in the order of `answeredIds`; rows the answer did not name follow
// in their own order.
KeelDataFetcher::ServerList inAnswerOrder(const QStringList& answeredIds,
                                          const KeelDataFetcher::ServerList& rows) {
    QHash<QString, KeelDataFetcher::ServerPtr> byId;
    byId.reserve(rows.size());
    for (const auto& row : rows) {
        if (row && !byId.contains(row->id))
            byId.insert(row->id, row);
    }
    KeelDataFetcher::ServerList ordered;
    ordered.reserve(rows.size());
    QSet<const KeelDataFetcher::Server*> placed;
    for (const QString& id : answeredIds) {
        const auto row = byId.value(id);
        if (row && !placed.contains(row.get())) {
            ordered.append(row);
            placed.insert(row.get());
        }
    }
    for (const auto& row : rows) {
        if (row && !placed.contains(row.get()))
            ordered.append(row);
    }
    return ordered;
}

} // namespace

KeelDataFetcher::KeelDataFetcher(std::shared_ptr<KeelManagerProtocol> keelManager, ErrorSender sentry,
                                 EventTracker eventTracker, User user,
                                 PreservedPreferences preservedPreferences, AppPreferences appPreference,
                                 NotificationCenter& center, CountryAttributes countryAttributes)
    : keelManager_(std::move(keelManager)), sentry_(std::move(sentry)),
      eventTracker_(std::move(eventTracker)), user_(std::move(user)),
      preservedPreferences_(std::move(preservedPreferences)), appPreference_(std::move(appPreference)),
      center_(&center), countryAttributes_(std::move(countryAttributes)) {}

std::shared_ptr<KeelDataFetcher> KeelDataFetcher::makeDefault() {
    return std::make_shared<KeelDataFetcher>(KeelManagerAdapter::shared(), ErrorSender(),
                                             EventTracker::makeDefault(), User(), PreservedPreferences(),
                                             AppPreferences());
}

QString KeelDataFetcher::rawValue(FavoriteSource source) {
    switch (source) {
    case FavoriteSource::Location:
        return QStringLiteral("Location");
    case FavoriteSource::Recent:
        return QStringLiteral("Recent");
    case FavoriteSource::Connecting:
        return QStringLiteral("Connecting");
    case FavoriteSource::Connected:
        return QStringLiteral("Connected");
    case FavoriteSource::Disconnected:
        return QStringLiteral("Disconnected");
    }
    return {};
}

KeelTypes::ConnectVia KeelDataFetcher::connectVia(ServerType type) {
    switch (type) {
    case ServerType::Country:
        return KeelTypes::ConnectVia::Country;
    case ServerType::City:
        return KeelTypes::ConnectVia::City;
    case ServerType::FastestServer:
        return KeelTypes::ConnectVia::SmartConnect;
    case ServerType::DedicatedIp:
        return KeelTypes::ConnectVia::DedicatedIp;
    case ServerType::Shortcut:
        return KeelTypes::ConnectVia::Shortcut;
    }
    return KeelTypes::ConnectVia::SmartConnect;
}

// --- country lists ------------------------------------------------------------

void KeelDataFetcher::fetchCountries(const QList<KeelCountry>& cached, RowsCompletion completion) const {
    const bool stored = !appPreference_.defaults()
                             .array(key(AppPreferences::CountriesKey))
                             .value_or(QVariantList())
                             .isEmpty();
    if (!cached.isEmpty() && stored) {
        deliverCountries(cached, completion);
        return;
    }
    eventTracker_.mixpanel().time(EventTracker::eventName(AnalyticsEvent::AppLocationLoadTime));
    const KeelDataFetcher self = *this;
    keelManager_->getCountries(
        [self, completion](const QList<KeelCountry>& countries) {
            self.appPreference_.setCountries(countries);
            self.deliverCountries(countries, completion);
        },
        [completion](const KeelError& error) {
            qCWarning(lcEngine) << "Failed to fetch countries from keel, code" << error.code;
            if (completion)
                completion({}, true);
        });
}

void KeelDataFetcher::deliverCountries(const QList<KeelCountry>& countries,
                                       const RowsCompletion& completion) const {
    const ServerList rows = buildRows(countries);
    eventTracker_.track(AnalyticsEvent::AppLocationLoadTime,
                        QVariantMap{{QStringLiteral("type"), QStringLiteral("Country")}});
    if (completion)
        completion(rows, false);
}

KeelDataFetcher::ServerList KeelDataFetcher::buildRows(const QList<KeelCountry>& countries) const {
    std::optional<QString> protocol;
    if (!preservedPreferences_.automaticProtocol())
        protocol = preservedPreferences_.selectedProtocol().dialName();
    return KeelServerRows::countryRows(countries, countryAttributes_, protocol, favoriteIds());
}

void KeelDataFetcher::countryOf(const Server& server,
                                const std::function<void(KeelCountry)>& completion) const {
    KeelCountry found;
    for (const KeelCountry& country : appPreference_.countries()) {
        if (country.iso == server.code) {
            found = country;
            break;
        }
    }
    if (completion)
        completion(found);
}

QList<KeelCountry> KeelDataFetcher::keelCountries(const ServerList& rows) const {
    return KeelServerRows::keelCountries(rows);
}

QList<KeelCity> KeelDataFetcher::keelCities(const ServerList& rows) const {
    return KeelServerRows::keelCities(rows);
}

// --- latency ordering -----------------------------------------------------------

KeelDataFetcher::ServerList KeelDataFetcher::countriesOrdered(const QList<KeelCountry>& answer,
                                                              const ServerList& rows) const {
    const QSet<QString> favorites = favoriteIds();
    const QHash<QString, ServerPtr> byId = indexById(rows);
    QStringList order;
    order.reserve(answer.size());
    for (const KeelCountry& country : answer) {
        order.append(country.iso);
        if (const ServerPtr row = byId.value(country.iso)) {
            row->latency = KeelServerRows::latency(country);
        }
        for (const KeelCity& city : country.cities) {
            if (const ServerPtr row = byId.value(QString::number(city.id))) {
                row->latency = KeelServerRows::latency(city.latency, city.dataCenters);
            }
        }
    }
    for (const ServerPtr& row : byId)
        row->favorite = favorites.contains(row->id);
    updateLastConnection(byId, false);
    eventTracker_.track(AnalyticsEvent::AppPingTime,
                        QVariantMap{{QStringLiteral("type"), QStringLiteral("Country")}});
    return inAnswerOrder(order, rows);
}

void KeelDataFetcher::loadCities(const QList<KeelCity>& answer, const ServerList& rows,
                                 [[maybe_unused]] const ServerPtr& recommended,
                                 const RowsContinuation& continuation) const {
    const QSet<QString> favorites = favoriteIds();
    const QHash<QString, ServerPtr> byId = indexById(rows);
    QStringList order;
    order.reserve(answer.size());
    for (const KeelCity& city : answer) {
        const QString id = QString::number(city.id);
        order.append(id);
        if (const ServerPtr row = byId.value(id))
            row->latency = KeelServerRows::latency(city.latency, city.dataCenters);
    }
    for (const ServerPtr& row : byId)
        row->favorite = favorites.contains(row->id);
    updateLastConnection(byId, true);
    eventTracker_.track(AnalyticsEvent::AppPingTime,
                        QVariantMap{{QStringLiteral("type"), QStringLiteral("City")}});
    if (continuation)
        continuation(inAnswerOrder(order, rows));
}

void KeelDataFetcher::orderCountries(const ServerList& rows, RowsContinuation continuation) const {
    const KeelDataFetcher self = *this;
    keelManager_->getOptimizedCountries(keelCountries(rows),
                                        [self, rows, continuation](const QList<KeelCountry>& answer) {
                                            const ServerList ordered = self.countriesOrdered(answer, rows);
                                            if (continuation)
                                                continuation(ordered);
                                        });
}

void KeelDataFetcher::orderCities(const ServerList& rows, const ServerPtr& recommended,
                                  RowsContinuation continuation) const {
    const KeelDataFetcher self = *this;
    keelManager_->getOptimizedCities(keelCities(rows),
                                     [self, rows, recommended, continuation](const QList<KeelCity>& answer) {
                                         self.loadCities(answer, rows, recommended, continuation);
                                     });
}

void KeelDataFetcher::updateLastConnection(const QHash<QString, ServerPtr>& rowsById,
                                           bool markFavorite) const {
    std::optional<LastConnection> last = appPreference_.lastConnection();
    if (!last || !last->server)
        return;
    if (const ServerPtr row = rowsById.value(last->server->id))
        last->server->latency = row->latency;
    if (markFavorite)
        last->server->favorite = favoriteIds().contains(last->server->id);
    StoredValues(appPreference_.defaults())
        .setCodable<LastConnection>(last, key(AppPreferences::LastConnectionKey));
}

// --- favourites -------------------------------------------------------------------

QSet<QString> KeelDataFetcher::favoriteIds() const {
    QSet<QString> ids;
    for (const ServerPtr& favorite : preservedPreferences_.favorites())
        ids.insert(favorite->id);
    return ids;
}

void KeelDataFetcher::addFavorite(const ServerPtr& row, FavoriteSource source) const {
    if (!row)
        return;
    row->favorite = true;
    ServerList favorites = preservedPreferences_.favorites();
    const bool present = std::any_of(favorites.cbegin(), favorites.cend(),
                                     [&](const ServerPtr& favorite) { return favorite->id == row->id; });
    if (!present) {
        favorites.append(row);
        preservedPreferences_.setFavorites(favorites);
    }
    markFavorite(key(AppPreferences::RecommendedServerKey), row->id, true);
    markFavorite(key(AppPreferences::ServerToAddInRecentKey), row->id, true);
    refreshRecents(row->id, true);
    postFavoritesUpdated(true, row);
    eventTracker_.track(AnalyticsEvent::AppMarkFavorite,
                        QVariantMap{{QStringLiteral("name"), row->name},
                                    {QStringLiteral("type"), KeelTypes::rawValue(connectVia(row->type))},
                                    {QStringLiteral("via"), rawValue(source)}});
}

void KeelDataFetcher::removeFavorite(const ServerPtr& row) const {
    if (!row)
        return;
    row->favorite = false;
    ServerList favorites = preservedPreferences_.favorites();
    favorites.removeIf([&](const ServerPtr& favorite) { return favorite->id == row->id; });
    preservedPreferences_.setFavorites(favorites);
    markFavorite(key(AppPreferences::RecommendedServerKey), row->id, false);
    markFavorite(key(AppPreferences::ServerToAddInRecentKey), row->id, false);
    std::optional<LastConnection> last = appPreference_.lastConnection();
    if (last && last->server && last->server->id == row->id) {
        last->server->favorite = false;
        StoredValues(appPreference_.defaults())
            .setCodable<LastConnection>(last, key(AppPreferences::LastConnectionKey));
    }
    refreshRecents(row->id, false);
    postFavoritesUpdated(false, row);
}

void KeelDataFetcher::markFavorite(const QString& storeKey, const QString& id, bool favorite) const {
    const StoredValues store(appPreference_.defaults());
    const ServerPtr server = store.codable<ServerPtr>(storeKey);
    if (!server || server->id != id)
        return;
    server->favorite = favorite;
    store.setCodable<ServerPtr>(server, storeKey);
}

void KeelDataFetcher::refreshRecents(const QString& id, bool favorite) const {
    ServerList recents = preservedPreferences_.recents();
    for (const ServerPtr& recent : recents) {
        if (recent->id == id)
            recent->favorite = favorite;
    }
    preservedPreferences_.setRecents(recents);
}

void KeelDataFetcher::postFavoritesUpdated(bool added, const ServerPtr& row) const {
    const QVariantMap change{
        {QStringLiteral("Added"), added},
        {QStringLiteral("Object"), QVariant::fromValue(row)},
        {QStringLiteral("List"), QVariant::fromValue(preservedPreferences_.favorites())}};
    center_->post(key(FavoritesUpdatedNotification), change);
}
