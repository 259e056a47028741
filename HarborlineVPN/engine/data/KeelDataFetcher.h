#pragma once

#include "CountryAttributes.h"
#include "KeelManagerProtocol.h"

#include <AppPreferences.h>
#include <ErrorSender.h>
#include <EventTracker.h>
#include <KeelDataFetcherServer.h>
#include <KeelDataFetcherTypes.h>
#include <KeelTypes.h>
#include <NotificationCenter.h>
#include <PreservedPreferences.h>
#include <User.h>

#include <QList>
#include <QString>

#include <functional>
#include <memory>

// The server data: the country and city rows of the location lists, built
// from the SDK's lists, their latency ordering, and the user's favourites.
//
// Cheap to build and to copy (every copy works on the same stores); answers
// arrive on the thread the SDK delivers on. Rows are shared objects: the
// ordering and favourite operations change the rows they are given in place.
class KeelDataFetcher : public KeelDataFetcherTypes {
public:
    using ServerPtr = std::shared_ptr<Server>;
    using ServerList = QList<ServerPtr>;
    using RowsCompletion = std::function<void(ServerList rows, bool failed)>;
    using RowsContinuation = std::function<void(ServerList rows)>;

    // Where a favourite click came from; its case name goes to analytics.
    enum class FavoriteSource { Location, Recent, Connecting, Connected, Disconnected };
    static QString rawValue(FavoriteSource source);

    // Posted by addFavorite() and removeFavorite() with a QVariantMap object:
    // "Added" (bool), "Object" (the row, a ServerPtr) and "List" (the
    // favourites after the change, a ServerList).
    static constexpr const char* FavoritesUpdatedNotification = "FavoritesUpdated";

    KeelDataFetcher(std::shared_ptr<KeelManagerProtocol> keelManager, ErrorSender sentry,
                    EventTracker eventTracker, User user, PreservedPreferences preservedPreferences,
                    AppPreferences appPreference,
                    NotificationCenter& center = NotificationCenter::defaultCenter(),
                    CountryAttributes countryAttributes = CountryAttributes::builtIn());

    // Over the SDK's shared manager, the current error-reporting hub, the
    // default analytics tracker and the standard stores.
    static std::shared_ptr<KeelDataFetcher> makeDefault();

    // The connect-via value that goes with a row type: FastestServer is
    // SmartConnect, every other type its namesake.
    static KeelTypes::ConnectVia connectVia(ServerType type);

    KeelManagerProtocol& keelManager() const { return *keelManager_; }
    const AppPreferences& appPreference() const { return appPreference_; }
    const EventTracker& eventTracker() const { return eventTracker_; }

    // Country rows, each with its city rows in `servers`. When `cached` and
    // the stored "AppPreference.countries" both hold countries, the rows are
    // built from `cached`; otherwise the SDK's list is fetched and stored
    // first (timed as "app_location_load_time"). Each delivery sends event
    // 28 with {"type": "Country"} and completes with the rows and false. An
    // SDK failure is logged and completes with no rows and true; the stored
    // list is kept. With the automatic protocol off, only the
    // countries and cities that serve the selected protocol are kept.
    void fetchCountries(const QList<KeelCountry>& cached, RowsCompletion completion) const;

    // The stored SDK country whose code is the row's `code`, or an empty
    // country; the completion runs before the call returns.
    void countryOf(const Server& server, const std::function<void(KeelCountry)>& completion) const;

    // Rows back to SDK records for the latency ordering.
    QList<KeelCountry> keelCountries(const ServerList& rows) const;
    QList<KeelCity> keelCities(const ServerList& rows) const;

    // Maps the SDK's latency-ordered countries onto `rows`: the SDK's order,
    // rows it did not answer for last; each row's latency (and its cities')
    // from the answer; favourites marked; the stored last connection's
    // latency updated. Sends event 29 with {"type": "Country"}.
    ServerList countriesOrdered(const QList<KeelCountry>& answer, const ServerList& rows) const;
    // The same for city rows (event 29 with {"type": "City"}); the stored
    // last connection is also marked as a favourite or not and stored again.
    // `recommended` is what the caller shows as recommended; the rows do not
    // depend on it.
    void loadCities(const QList<KeelCity>& answer, const ServerList& rows, const ServerPtr& recommended,
                    const RowsContinuation& continuation) const;

    // Asks the SDK to order the rows by latency and hands the ordered rows
    // to `continuation` (countriesOrdered() / loadCities()).
    void orderCountries(const ServerList& rows, RowsContinuation continuation) const;
    void orderCities(const ServerList& rows, const ServerPtr& recommended,
                     RowsContinuation continuation) const;

    // Stores `row` (whose `favorite` the caller set) among the favourites,
    // once per id; marks the recommended server, the server to add to the
    // recents and the recents with that id; posts FavoritesUpdated; sends
    // event 23 with "name", "type" (the connect-via text) and "via".
    void addFavorite(const ServerPtr& row, FavoriteSource source) const;
    // Removes every favourite with the row's id; clears the mark on the
    // recommended server, the server to add to the recents, the last
    // connection and the recents; posts FavoritesUpdated.
    void removeFavorite(const ServerPtr& row) const;

private:
    ServerList buildRows(const QList<KeelCountry>& countries) const;
    void deliverCountries(const QList<KeelCountry>& countries, const RowsCompletion& completion) const;
    QSet<QString> favoriteIds() const;
    void markFavorite(const QString& key, const QString& id, bool favorite) const;
    void refreshRecents(const QString& id, bool favorite) const;
    void postFavoritesUpdated(bool added, const ServerPtr& row) const;
    void updateLastConnection(const QHash<QString, ServerPtr>& rowsById, bool markFavorite) const;

    std::shared_ptr<KeelManagerProtocol> keelManager_;
    ErrorSender sentry_;
    EventTracker eventTracker_;
    User user_;
    // Handles of the shared stores: writing through them changes no state
    // of the fetcher itself.
    mutable PreservedPreferences preservedPreferences_;
    mutable AppPreferences appPreference_;
    NotificationCenter* center_;
    CountryAttributes countryAttributes_;
};
