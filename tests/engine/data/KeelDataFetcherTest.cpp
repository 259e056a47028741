// The country rows the location lists get, and the favourites.
#include "EngineTest.h"

#include <KeelErrorCode.h>
#include <StoredValues.h>

using namespace std::chrono_literals;

namespace {

using ServerPtr = std::shared_ptr<KeelDataFetcher::Server>;
using ServerList = KeelDataFetcher::ServerList;

class KeelDataFetcherTest : public EngineTest {
protected:
    KeelDataFetcherTest() { signIn(); }

    struct Delivery {
        int count = 0;
        ServerList rows;
        bool failed = true;
    };
    KeelDataFetcher::RowsCompletion recordInto(Delivery& delivery) {
        return [&delivery](const ServerList& rows, bool failed) {
            ++delivery.count;
            delivery.rows = rows;
            delivery.failed = failed;
        };
    }
    static ServerPtr find(const ServerList& rows, const QString& id) {
        for (const ServerPtr& row : rows) {
            if (row->id == id)
                return row;
        }
        return nullptr;
    }
    QStringList favoriteIds() {
        QStringList ids;
        for (const ServerPtr& row : preservedPreferences().favorites())
            ids.append(row->id);
        return ids;
    }
};

} // namespace

TEST_F(KeelDataFetcherTest, FetchesFromTheSdkAndStoresTheListWhenNothingIsCached) {
    keel().setupKeel();
    Delivery delivery;
    fetcher()->fetchCountries({}, recordInto(delivery));
    EXPECT_EQ(delivery.count, 0);
    advance(200ms);

    ASSERT_EQ(delivery.count, 1);
    EXPECT_FALSE(delivery.failed);
    EXPECT_EQ(sdkCalls(QStringLiteral("getCountries")), 1);
    const QList<KeelCountry> stored = appPreferences().countries();
    ASSERT_EQ(stored.size(), sdk->inventory().countries().size());
    EXPECT_EQ(stored.front().iso, sdk->inventory().countries().front().iso);
    EXPECT_FALSE(stored.front().protocols.contains(QStringLiteral("TCP"))) << "as the SDK answered";
    EXPECT_EQ(delivery.rows.size(), stored.size());
    EXPECT_EQ(tracking->timed(), QStringList{QStringLiteral("app_location_load_time")});
    EXPECT_EQ(tracking->last(QStringLiteral("app_location_load_time")),
              (QVariantMap{{QStringLiteral("type"), QStringLiteral("Country")}}));

    const ServerPtr germany = find(delivery.rows, QStringLiteral("DE"));
    ASSERT_TRUE(germany);
    EXPECT_EQ(germany->type, KeelDataFetcher::ServerType::Country);
    EXPECT_EQ(germany->code, QStringLiteral("DE"));
    EXPECT_EQ(germany->name, QStringLiteral("Germany"));
    EXPECT_EQ(germany->priority, 90);
    EXPECT_TRUE(germany->p2p);
    EXPECT_EQ(germany->features, (QStringList{QStringLiteral("p2p"), QStringLiteral("PF")}));
    EXPECT_EQ(germany->latency, INT_MAX) << "not measured yet";
    ASSERT_TRUE(germany->servers.has_value());
    const ServerPtr frankfurt = germany->servers->front();
    EXPECT_EQ(frankfurt->id, QStringLiteral("155"));
    EXPECT_EQ(frankfurt->type, KeelDataFetcher::ServerType::City);
    EXPECT_EQ(frankfurt->code, QStringLiteral("DE"));
    ASSERT_TRUE(frankfurt->dataCenters.has_value());
    EXPECT_EQ(frankfurt->dataCenters->front().id, QStringLiteral("de-fra-01"));
    EXPECT_EQ(frankfurt->protocols, (QList<VPNProtocol>{VPNProtocol::IPSec, VPNProtocol::IKEv2,
                                                        VPNProtocol::UDP, VPNProtocol::WireGuard}))
        << "TCP is excluded by the set-up's exclusion list";
}

TEST_F(KeelDataFetcherTest, BuildsFromTheCallersListWhenTheStoreHoldsOneToo) {
    keel().setupKeel();
    QList<KeelCountry> cached = sdk->inventory().countries().mid(0, 3);
    for (bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "list stored" : "nothing stored");
        appPreferences().setCountries(stored ? std::optional(cached) : std::nullopt);
        const int callsBefore = sdkCalls(QStringLiteral("getCountries"));
        Delivery delivery;
        fetcher()->fetchCountries(cached, recordInto(delivery));
        if (stored) {
            EXPECT_EQ(delivery.count, 1) << "delivered at once";
            EXPECT_EQ(delivery.rows.size(), 3);
        }
        advance(200ms);
        EXPECT_EQ(delivery.count, 1);
        EXPECT_EQ(sdkCalls(QStringLiteral("getCountries")) - callsBefore, stored ? 0 : 1);
    }
}

TEST_F(KeelDataFetcherTest, ASdkFailureIsReportedAndLeavesTheStoreAlone) {
    const QList<KeelCountry> cached = sdk->inventory().countries().mid(0, 2);
    appPreferences().setCountries(cached);
    sdk->simulation().failCountries(KeelErrorCode::NotConnected);
    Delivery delivery;
    fetcher()->fetchCountries({}, recordInto(delivery));
    advance(200ms);

    EXPECT_EQ(delivery.count, 1) << "the caller hears the failure";
    EXPECT_TRUE(delivery.failed);
    EXPECT_TRUE(delivery.rows.isEmpty());
    EXPECT_EQ(appPreferences().countries(), cached);
    EXPECT_EQ(tracking->count(QStringLiteral("app_location_load_time")), 0);
}

TEST_F(KeelDataFetcherTest, KeepsOnlyWhatTheSelectedProtocolReaches) {
    PreservedPreferences preferences = preservedPreferences();
    preferences.setAutomaticProtocol(false);
    preferences.setSelectedProtocol(VPNProtocol::TCP);
    const KeelCountry germany = *sdk->inventory().country(QStringLiteral("DE"));
    KeelCountry noTcp = *sdk->inventory().country(QStringLiteral("FR"));
    noTcp.protocols.removeAll(QStringLiteral("TCP"));
    appPreferences().setCountries(QList<KeelCountry>{germany});

    Delivery delivery;
    fetcher()->fetchCountries({germany, noTcp}, recordInto(delivery));

    ASSERT_EQ(delivery.rows.size(), 1);
    const ServerPtr row = delivery.rows.front();
    EXPECT_EQ(row->id, QStringLiteral("DE"));
    QStringList cities;
    for (const ServerPtr& city : *row->servers)
        cities.append(city->name);
    // No data centre of Köln serves TCP.
    EXPECT_FALSE(cities.contains(QStringLiteral("Köln")));
    EXPECT_TRUE(cities.contains(QStringLiteral("Frankfurt")));

    preferences.setAutomaticProtocol(true);
    fetcher()->fetchCountries({germany, noTcp}, recordInto(delivery));
    EXPECT_EQ(delivery.rows.size(), 2) << "the automatic protocol keeps everything";
}

TEST_F(KeelDataFetcherTest, RowsCarryTheFavouriteMarks) {
    preservedPreferences().setFavorites({countryRow(QStringLiteral("FR"), QStringLiteral("France")),
                                         cityRow(155, QStringLiteral("Frankfurt"), QStringLiteral("DE"))});
    const QList<KeelCountry> countries = sdk->inventory().countries();
    appPreferences().setCountries(countries);
    Delivery delivery;
    fetcher()->fetchCountries(countries, recordInto(delivery));

    EXPECT_TRUE(find(delivery.rows, QStringLiteral("FR"))->favorite);
    const ServerPtr germany = find(delivery.rows, QStringLiteral("DE"));
    EXPECT_FALSE(germany->favorite);
    EXPECT_TRUE(germany->servers->front()->favorite);
}

TEST_F(KeelDataFetcherTest, CountryOfFindsTheStoredCountryByCode) {
    appPreferences().setCountries(sdk->inventory().countries());
    std::optional<KeelCountry> found;
    fetcher()->countryOf(*cityRow(155, QStringLiteral("Frankfurt"), QStringLiteral("DE")),
                         [&](const KeelCountry& country) { found = country; });
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->name, QStringLiteral("Germany"));

    fetcher()->countryOf(*countryRow(QStringLiteral("ZZ"), QStringLiteral("Nowhere")),
                         [&](const KeelCountry& country) { found = country; });
    EXPECT_EQ(*found, KeelCountry{});
}

// Favourites: one entry per location, the marks on every stored copy of the
// location, one recents refresh, and the change announced.
TEST_F(KeelDataFetcherTest, AddingAndRemovingAFavouriteMarksEveryStoredCopy) {
    const ServerPtr germany = countryRow(QStringLiteral("DE"), QStringLiteral("Germany"));
    const StoredValues store(*defaults);
    const QString recommendedKey = QString::fromLatin1(AppPreferences::RecommendedServerKey);
    const QString toAddKey = QString::fromLatin1(AppPreferences::ServerToAddInRecentKey);
    store.setCodable<ServerPtr>(countryRow(QStringLiteral("DE"), QStringLiteral("Germany")), recommendedKey);
    store.setCodable<ServerPtr>(countryRow(QStringLiteral("DE"), QStringLiteral("Germany")), toAddKey);
    LastConnection last;
    last.server = countryRow(QStringLiteral("DE"), QStringLiteral("Germany"));
    last.server->favorite = true;
    store.setCodable<LastConnection>(last, QString::fromLatin1(AppPreferences::LastConnectionKey));
    preservedPreferences().setRecents({countryRow(QStringLiteral("FR"), QStringLiteral("France")),
                                       countryRow(QStringLiteral("DE"), QStringLiteral("Germany"))});
    notifications.clear();

    germany->favorite = true;
    fetcher()->addFavorite(germany, KeelDataFetcher::FavoriteSource::Recent);
    fetcher()->addFavorite(germany, KeelDataFetcher::FavoriteSource::Location);

    EXPECT_EQ(favoriteIds(), QStringList{QStringLiteral("DE")});
    EXPECT_TRUE(store.codable<ServerPtr>(recommendedKey)->favorite);
    EXPECT_TRUE(store.codable<ServerPtr>(toAddKey)->favorite);
    EXPECT_TRUE(preservedPreferences().recents().at(1)->favorite);
    EXPECT_FALSE(preservedPreferences().recents().at(0)->favorite);
    EXPECT_EQ(notifications.names(),
              (QStringList{QString::fromLatin1(KeelDataFetcher::RecentsUpdatedNotification),
                           QString::fromLatin1(KeelDataFetcher::FavoritesUpdatedNotification),
                           QString::fromLatin1(KeelDataFetcher::RecentsUpdatedNotification),
                           QString::fromLatin1(KeelDataFetcher::FavoritesUpdatedNotification)}));
    const QVariantMap added = *notifications.entries[1].objectAs<QVariantMap>();
    EXPECT_EQ(added.value(QStringLiteral("Added")), QVariant(true));
    EXPECT_EQ(added.value(QStringLiteral("Object")).value<ServerPtr>(), germany);
    EXPECT_EQ(added.value(QStringLiteral("List")).value<ServerList>().size(), 1);
    EXPECT_EQ(tracking->last(QStringLiteral("app_mark_favorite")),
              (QVariantMap{{QStringLiteral("name"), QStringLiteral("Germany")},
                           {QStringLiteral("type"), QStringLiteral("Country")},
                           {QStringLiteral("via"), QStringLiteral("Location")}}));
    EXPECT_EQ(tracking->events()[0].properties.value(QStringLiteral("via")), QStringLiteral("Recent"));

    notifications.clear();
    tracking->clear();
    germany->favorite = false;
    fetcher()->removeFavorite(germany);

    EXPECT_TRUE(favoriteIds().isEmpty());
    EXPECT_FALSE(store.codable<ServerPtr>(recommendedKey)->favorite);
    EXPECT_FALSE(store.codable<ServerPtr>(toAddKey)->favorite);
    EXPECT_FALSE(appPreferences().lastConnection()->server->favorite);
    EXPECT_FALSE(preservedPreferences().recents().at(1)->favorite);
    EXPECT_EQ(notifications.names(),
              (QStringList{QString::fromLatin1(KeelDataFetcher::RecentsUpdatedNotification),
                           QString::fromLatin1(KeelDataFetcher::FavoritesUpdatedNotification)}));
    const QVariantMap removed = *notifications.entries[1].objectAs<QVariantMap>();
    EXPECT_EQ(removed.value(QStringLiteral("Added")), QVariant(false));
    EXPECT_TRUE(removed.value(QStringLiteral("List")).value<ServerList>().isEmpty());
    EXPECT_TRUE(tracking->events().empty()) << "removing sends no event";
}

TEST_F(KeelDataFetcherTest, AFastestServerFavouriteIsSentAsSmartConnect) {
    auto fastest =
        std::make_shared<KeelDataFetcher::Server>(QStringLiteral("155"), QStringLiteral("Frankfurt"),
                                                  KeelDataFetcher::ServerType::FastestServer, QString());
    fetcher()->addFavorite(fastest, KeelDataFetcher::FavoriteSource::Connected);
    EXPECT_EQ(tracking->last(QStringLiteral("app_mark_favorite"))->value(QStringLiteral("type")),
              QStringLiteral("SmartConnect"));
    EXPECT_EQ(tracking->last(QStringLiteral("app_mark_favorite"))->value(QStringLiteral("via")),
              QStringLiteral("Connected"));
}
