// Server data answers: countries, recommended and connected locations,
// dedicated-IP pings and latency ordering.
#include "KeelSdkTestSupport.h"

#include <KeelErrorCode.h>
#include <KeelOptimizer.h>

using namespace std::chrono_literals;

namespace {

bool anyProtocolNamed(const QList<KeelCountry>& countries, const QString& name) {
    for (const KeelCountry& country : countries) {
        if (country.protocols.contains(name))
            return true;
        for (const KeelCity& city : country.cities) {
            for (const KeelDataCenter& dc : city.dataCenters) {
                if (dc.protocols.contains(name))
                    return true;
            }
        }
    }
    return false;
}

} // namespace

TEST_F(KeelSdkTest, CountriesArriveAfterTheAnswerDelayWithoutExcludedProtocols) {
    manager->setExcludedProtocols({QStringLiteral("OpenVPN - TCP"), QStringLiteral("no such protocol")});
    std::optional<QList<KeelCountry>> countries;
    manager->getCountries([&](QList<KeelCountry> answer) { countries = std::move(answer); }, nullptr);
    advance(199ms);
    EXPECT_FALSE(countries.has_value());
    advance(1ms);
    ASSERT_TRUE(countries.has_value());
    EXPECT_EQ(countries->size(), manager->inventory().countries().size());
    EXPECT_FALSE(anyProtocolNamed(*countries, QStringLiteral("TCP")));
    EXPECT_TRUE(anyProtocolNamed(*countries, QStringLiteral("UDP")));
    EXPECT_TRUE(anyProtocolNamed(*countries, QStringLiteral("WireGuard")));
    EXPECT_EQ(manager->excludedProtocols().first(), QStringLiteral("OpenVPN - TCP"));
}

TEST_F(KeelSdkTest, ScriptedFailuresReachTheErrorHandlers) {
    manager->simulation().failCountries(5010);
    manager->simulation().failRecommended(5011);
    manager->simulation().failConnectedLocation(5012);
    std::vector<int> codes;
    int successes = 0;
    auto onError = [&](KeelError error) { codes.push_back(error.code); };
    manager->getCountries([&](auto) { ++successes; }, onError);
    manager->getRecommendedLocation([&](auto) { ++successes; }, onError);
    manager->getConnectedLocation([&](auto) { ++successes; }, onError);
    advance(200ms);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(codes, (std::vector<int>{5010, 5011, 5012}));
}

TEST_F(KeelSdkTest, TheRecommendedLocationIsTheInventoriesUnlessReplaced) {
    struct Case {
        const char* name;
        std::optional<KeelLocation> replacement;
        QString countryIso; // empty: no country
        bool hasCity;
    };
    KeelLocation countryOnly;
    countryOnly.country = *manager->inventory().country(QStringLiteral("SE"));
    const Case cases[] = {
        {"the inventory's", std::nullopt, QStringLiteral("DE"), true},
        {"a country alone", countryOnly, QStringLiteral("SE"), false},
        {"an unusable answer", KeelLocation{}, QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->simulation().setRecommended(c.replacement);
        std::optional<KeelLocation> answer;
        manager->getRecommendedLocation([&](KeelLocation location) { answer = location; }, nullptr);
        advance(200ms);
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->country ? answer->country->iso : QString(), c.countryIso);
        EXPECT_EQ(answer->city.has_value(), c.hasCity);
    }
}

TEST_F(KeelSdkTest, TheConnectedLocationIsKnownOnlyWhileConnected) {
    std::optional<KeelConnectedLocation> location;
    std::optional<int> errorCode;
    auto ask = [&]() {
        location.reset();
        errorCode.reset();
        manager->getConnectedLocation([&](KeelConnectedLocation l) { location = l; },
                                      [&](KeelError e) { errorCode = e.code; });
        advance(200ms);
    };
    ask();
    EXPECT_EQ(errorCode, KeelErrorCode::NotConnected);

    connect(KeelProperties::forCity(frankfurt(), QStringLiteral("IKEV")));
    advance(1200ms);
    ask();
    ASSERT_TRUE(location.has_value());
    EXPECT_EQ(location->name, QStringLiteral("Frankfurt"));
    EXPECT_EQ(location->isoCode, QStringLiteral("DE"));
    EXPECT_EQ(location->ip, frankfurt().dataCenters.first().ip);
}

TEST_F(KeelSdkTest, DedicatedIpHostsAnswerPings) {
    std::optional<QMap<QString, int>> latencies;
    const QStringList hosts{QStringLiteral("us-dedicated-01.keel.example"),
                            QStringLiteral("elsewhere.example")};
    manager->pingDedicatedIPServers(hosts, [&](QMap<QString, int> answer) { latencies = answer; });
    advance(200ms);
    ASSERT_TRUE(latencies.has_value());
    EXPECT_EQ(latencies->keys(), (QStringList{QStringLiteral("elsewhere.example"),
                                              QStringLiteral("us-dedicated-01.keel.example")}));
    for (int ms : *latencies)
        EXPECT_GT(ms, 0);
}

TEST_F(KeelSdkTest, LatencyOrderFollowsTheInventoryAndASeedMovesItReproducibly) {
    const QList<KeelCountry> countries = manager->inventory().countries();
    const QList<KeelCountry> exact = manager->optimizer()->optimizedCountries(countries);
    // Without a seed every data centre measures its base latency.
    for (const KeelCountry& country : exact) {
        for (const KeelCity& city : country.cities) {
            for (const KeelDataCenter& dc : city.dataCenters) {
                EXPECT_EQ(dc.latency, manager->inventory().baseLatency(dc.id));
            }
        }
    }
    for (qsizetype i = 1; i < exact.size(); ++i)
        EXPECT_LE(*exact[i - 1].latency, *exact[i].latency);

    KeelSimulationOptions seeded = options();
    seeded.latencySeed = 42;
    const auto first = makeManager(seeded)->optimizer()->optimizedCountries(countries);
    const auto second = makeManager(seeded)->optimizer()->optimizedCountries(countries);
    EXPECT_EQ(first, second);
    bool moved = false;
    for (const KeelCountry& country : first) {
        for (const KeelCity& city : country.cities) {
            for (const KeelDataCenter& dc : city.dataCenters) {
                const int base = *manager->inventory().baseLatency(dc.id);
                EXPECT_LE(std::abs(*dc.latency - base), 20);
                moved = moved || *dc.latency != base;
            }
        }
    }
    EXPECT_TRUE(moved);
}

TEST_F(KeelSdkTest, InstallingASharedManagerInstallsItsOptimizer) {
    const auto previous = KeelManager::sharedInstance();
    KeelManager::setSharedInstance(manager);
    EXPECT_EQ(KeelManager::sharedInstance(), manager);
    EXPECT_EQ(KeelOptimizer::shared(), manager->optimizer());

    std::optional<QList<KeelCountry>> ordered;
    KeelOptimizer::shared()->getOptimizedCountries(
        manager->inventory().countries(), [&](QList<KeelCountry> answer) { ordered = std::move(answer); });
    advance(200ms);
    ASSERT_TRUE(ordered.has_value());
    EXPECT_EQ(ordered->size(), manager->inventory().countries().size());
    KeelManager::setSharedInstance(previous);
}
