// The SDK's latency answers mapped back onto the rows the lists hold.
#include "EngineTest.h"

#include <KeelServerRows.h>
#include <StoredValues.h>

using namespace std::chrono_literals;

namespace {

using ServerPtr = std::shared_ptr<KeelDataFetcher::Server>;
using ServerList = KeelDataFetcher::ServerList;

class LatencyOrderTest : public EngineTest {
protected:
    LatencyOrderTest() { signIn(); }

    ServerList rows(const QStringList& isos) {
        QList<KeelCountry> countries;
        for (const QString& iso : isos)
            countries.append(*sdk->inventory().country(iso));
        return KeelServerRows::countryRows(countries, CountryAttributes::builtIn(), std::nullopt, {});
    }
    static QStringList ids(const ServerList& rows) {
        QStringList out;
        for (const ServerPtr& row : rows)
            out.append(row->id);
        return out;
    }
    void storeLastConnection(const ServerPtr& server) {
        LastConnection last;
        last.server = server;
        StoredValues(*defaults).setCodable<LastConnection>(
            last, QString::fromLatin1(AppPreferences::LastConnectionKey));
    }
};

} // namespace

TEST_F(LatencyOrderTest, CountriesTakeTheSdksOrderAndLatencies) {
    const ServerList given = rows({QStringLiteral("US"), QStringLiteral("DE"), QStringLiteral("FR")});
    preservedPreferences().setFavorites({countryRow(QStringLiteral("US"), QStringLiteral("United States"))});
    storeLastConnection(countryRow(QStringLiteral("FR"), QStringLiteral("France")));

    std::optional<ServerList> ordered;
    fetcher()->orderCountries(given, [&](const ServerList& result) { ordered = result; });
    advance(200ms);

    ASSERT_TRUE(ordered.has_value());
    EXPECT_EQ(ids(*ordered), (QStringList{"FR", "DE", "US"})); // Paris 18 ms, Berlin 24, US ~100
    EXPECT_EQ(ordered->at(0).get(), given.at(2).get()) << "the same row objects, reordered";
    EXPECT_EQ(ordered->at(0)->latency, 18);
    EXPECT_EQ(ordered->at(1)->latency, 24);
    EXPECT_EQ(ordered->at(1)->servers->front()->latency, 24) << "Frankfurt's best data centre";
    EXPECT_TRUE(ordered->at(2)->favorite);
    EXPECT_FALSE(ordered->at(0)->favorite);
    EXPECT_EQ(appPreferences().lastConnection()->server->latency, 18);
    EXPECT_EQ(tracking->last(QStringLiteral("app_ping_time")),
              (QVariantMap{{QStringLiteral("type"), QStringLiteral("Country")}}));
}

TEST_F(LatencyOrderTest, RowsTheAnswerLeavesOutKeepTheirPlaceAfterTheOthers) {
    const ServerList given = rows({QStringLiteral("US"), QStringLiteral("DE"), QStringLiteral("FR")});
    QList<KeelCountry> answer{*sdk->inventory().country(QStringLiteral("FR"))};
    answer.front().latency = 7;

    const ServerList ordered = fetcher()->countriesOrdered(answer, given);

    EXPECT_EQ(ids(ordered), (QStringList{"FR", "US", "DE"}));
    EXPECT_EQ(ordered.front()->latency, 7);
    EXPECT_EQ(ordered.at(1)->latency, INT_MAX);
}

TEST_F(LatencyOrderTest, CityLatencyComesFromTheAnswerOrItsBestDataCentre) {
    ServerList cities = *rows({QStringLiteral("DE")}).front()->servers;
    cities = cities.mid(0, 3); // Frankfurt, Berlin, München
    QList<KeelCity> answer = fetcher()->keelCities(cities);
    answer[0].latency.reset(); // Frankfurt: only its data centres were measured
    answer[0].dataCenters[0].latency = 40;
    answer[0].dataCenters[1].latency = 12;
    answer[1].latency = 30;    // Berlin
    answer[2].latency.reset(); // München: nothing measured
    std::swap(answer[0], answer[1]);
    preservedPreferences().setFavorites({cityRow(157, QStringLiteral("München"), QStringLiteral("DE"))});
    storeLastConnection(cityRow(155, QStringLiteral("Frankfurt"), QStringLiteral("DE")));

    std::optional<ServerList> ordered;
    fetcher()->loadCities(answer, cities, nullptr, [&](const ServerList& result) { ordered = result; });

    ASSERT_TRUE(ordered.has_value());
    EXPECT_EQ(ids(*ordered), (QStringList{"156", "155", "157"}));
    EXPECT_EQ(ordered->at(0)->latency, 30);
    EXPECT_EQ(ordered->at(1)->latency, 12);
    EXPECT_EQ(ordered->at(2)->latency, INT_MAX);
    EXPECT_TRUE(ordered->at(2)->favorite);
    const std::optional<LastConnection> last = appPreferences().lastConnection();
    EXPECT_EQ(last->server->latency, 12);
    EXPECT_FALSE(last->server->favorite);
    EXPECT_EQ(tracking->last(QStringLiteral("app_ping_time")),
              (QVariantMap{{QStringLiteral("type"), QStringLiteral("City")}}));
}

TEST_F(LatencyOrderTest, RowsRoundTripToSdkRecords) {
    const ServerList given = rows({QStringLiteral("DE")});
    const QList<KeelCountry> back = fetcher()->keelCountries(given);
    ASSERT_EQ(back.size(), 1);
    const KeelCountry& original = *sdk->inventory().country(QStringLiteral("DE"));
    EXPECT_EQ(back.front().iso, original.iso);
    EXPECT_EQ(back.front().name, original.name);
    EXPECT_EQ(back.front().protocols, original.protocols);
    ASSERT_EQ(back.front().cities.size(), original.cities.size());
    EXPECT_EQ(back.front().cities.front().id, 155);
    EXPECT_EQ(back.front().cities.front().dataCenters, original.cities.front().dataCenters);

    ServerList odd{cityRow(155, QStringLiteral("Frankfurt"), QStringLiteral("DE")),
                   std::make_shared<KeelDataFetcher::Server>(QStringLiteral("fra"), QStringLiteral("Bad"),
                                                             KeelDataFetcher::ServerType::City,
                                                             QStringLiteral("DE"))};
    EXPECT_EQ(fetcher()->keelCities(odd).size(), 1) << "a city id that is not a number is left out";
}
