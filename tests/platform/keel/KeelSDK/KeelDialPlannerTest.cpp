#include <KeelDialPlanner.h>
#include <KeelErrorCode.h>

#include <gtest/gtest.h>

namespace {

// AA: city 1 {a1 IKEV; a2 IKEV WireGuard TCP}, city 2 {a3 UDP};
// BB: city 3 {b1 IPSEC} (recommended).
const char* kInventory = R"({"formatVersion":1,"countries":[
  {"iso":"AA","name":"Aland","cities":[
    {"id":1,"name":"One","countryIso":"AA","dataCenters":[
      {"id":"a1","name":"a1","ip":"198.18.0.1","host":"a1.example","protocols":["IKEV"],"baseLatencyMs":5},
      {"id":"a2","name":"a2","ip":"198.18.0.2","host":"a2.example","protocols":["IKEV","WireGuard","TCP"],"baseLatencyMs":5}]},
    {"id":2,"name":"Two","countryIso":"AA","dataCenters":[
      {"id":"a3","name":"a3","ip":"198.18.0.3","host":"a3.example","protocols":["UDP"],"baseLatencyMs":5}]}]},
  {"iso":"BB","name":"Bland","cities":[
    {"id":3,"name":"Three","countryIso":"BB","dataCenters":[
      {"id":"b1","name":"b1","ip":"198.18.0.4","host":"b1.example","protocols":["IPSEC"],"baseLatencyMs":5}]}]}],
  "recommended":{"countryIso":"BB","cityId":3},
  "dedicatedServers":[{"ip":"198.19.9.9","countryIso":"BB","hosts":[
    {"dns":"ded-ikev.example","protocol":"IKEV"},{"dns":"ded-udp.example","protocol":"UDP"}]}]})";

std::shared_ptr<const KeelInventory> inventory() {
    static const auto parsed =
        std::make_shared<const KeelInventory>(KeelInventory::parse(kInventory).value());
    return parsed;
}

KeelProperties country(const char* iso, const char* protocol) {
    KeelCountry c;
    c.iso = QString::fromLatin1(iso);
    return KeelProperties::forCountry(c, QString::fromLatin1(protocol));
}

KeelProperties city(qint64 id, const char* protocol) {
    KeelCity c;
    c.id = id;
    return KeelProperties::forCity(c, QString::fromLatin1(protocol));
}

KeelProtocolAvailability everything() {
    return KeelProtocolAvailability{{}, true, true};
}

} // namespace

TEST(KeelDialPlanner, PicksTheFirstDataCentreThatServesTheProtocol) {
    struct Case {
        const char* name;
        KeelProperties properties;
        KeelProtocolAvailability availability;
        const char* dataCenter; // nullptr: no server
        const char* protocol;
    };
    KeelProperties withoutA1 = country("AA", "IKEV");
    withoutA1.excludedDataCenters = {QStringLiteral("a1")};
    KeelProperties fallback = city(1, "UDP");
    fallback.fallback = true;
    const Case cases[] = {
        {"country", country("AA", "IKEV"), everything(), "a1", "IKEV"},
        {"country code in lower case", country("aa", "ikev"), everything(), "a1", "IKEV"},
        {"protocol of a later data centre", country("AA", "WireGuard"), everything(), "a2", "WireGuard"},
        {"protocol of a later city", country("AA", "UDP"), everything(), "a3", "UDP"},
        {"city without the protocol", city(1, "UDP"), everything(), nullptr, nullptr},
        {"city without the protocol, with fallback", fallback, everything(), "a1", "IKEV"},
        {"excluded data centre", withoutA1, everything(), "a2", "IKEV"},
        {"automatic skips excluded protocols", country("AA", "Automatic"),
         KeelProtocolAvailability{{KeelProtocol::Kind::IKEv2}, true, true}, "a2", "WireGuard"},
        {"automatic skips extensions not ready", country("AA", "Automatic"),
         KeelProtocolAvailability{{KeelProtocol::Kind::IKEv2}, true, false}, "a3", "UDP"},
        {"smart connect dials the recommended city",
         KeelProperties::forSmartConnect({}, QStringLiteral("IPSEC")), everything(), "b1", "IPSEC"},
        {"unknown country", country("ZZ", "IKEV"), everything(), nullptr, nullptr},
    };
    const KeelDialPlanner planner(inventory(), inventory()->recommended());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeelError error;
        const auto plan = planner.plan(c.properties, c.availability, &error);
        if (!c.dataCenter) {
            EXPECT_FALSE(plan.has_value());
            EXPECT_EQ(error.code, KeelErrorCode::NoServerAvailable);
            continue;
        }
        ASSERT_TRUE(plan.has_value());
        EXPECT_EQ(plan->dataCenter.id, QLatin1String(c.dataCenter));
        EXPECT_EQ(plan->protocol.dialName(), QLatin1String(c.protocol));
        EXPECT_EQ(plan->selectedProtocol, c.properties.protocol);
    }
}

TEST(KeelDialPlanner, SmartConnectWithoutARecommendationTakesAnyServer) {
    const KeelDialPlanner planner(inventory(), KeelLocation{});
    const auto plan =
        planner.plan(KeelProperties::forSmartConnect({}, QStringLiteral("IPSEC")), everything(), nullptr);
    ASSERT_TRUE(plan.has_value());
    EXPECT_EQ(plan->dataCenter.id, QStringLiteral("b1"));
}

TEST(KeelDialPlanner, DedicatedIpDialsTheHostOfTheProtocol) {
    const KeelDialPlanner planner(inventory(), inventory()->recommended());
    const QList<KeelMultipleDNS> hosts{{QStringLiteral("ded-ikev.example"), QStringLiteral("IKEV")},
                                       {QStringLiteral("ded-udp.example"), QStringLiteral("UDP")}};
    const auto udp =
        planner.plan(KeelProperties::forDedicatedIp(hosts, QStringLiteral("UDP")), everything(), nullptr);
    ASSERT_TRUE(udp.has_value());
    EXPECT_EQ(udp->dataCenter.host, QStringLiteral("ded-udp.example"));
    EXPECT_EQ(udp->dataCenter.ip, QStringLiteral("198.19.9.9"));
    EXPECT_EQ(udp->countryIso, QStringLiteral("BB"));
    EXPECT_EQ(udp->locationName, QStringLiteral("Bland"));

    const auto automatic = planner.plan(KeelProperties::forDedicatedIp(hosts, QStringLiteral("Automatic")),
                                        everything(), nullptr);
    ASSERT_TRUE(automatic.has_value());
    EXPECT_EQ(automatic->dataCenter.host, QStringLiteral("ded-ikev.example"));

    // A host the service does not list still gets a stable test address.
    const QList<KeelMultipleDNS> unknown{{QStringLiteral("mine.example"), QStringLiteral("IKEV")}};
    const auto first =
        planner.plan(KeelProperties::forDedicatedIp(unknown, QStringLiteral("IKEV")), everything(), nullptr);
    const auto again =
        planner.plan(KeelProperties::forDedicatedIp(unknown, QStringLiteral("IKEV")), everything(), nullptr);
    ASSERT_TRUE(first.has_value());
    EXPECT_TRUE(first->dataCenter.ip.startsWith(QStringLiteral("198.1")));
    EXPECT_EQ(first->dataCenter.ip, again->dataCenter.ip);
    EXPECT_EQ(first->locationName, QStringLiteral("mine.example"));

    KeelError error;
    EXPECT_FALSE(
        planner.plan(KeelProperties::forDedicatedIp({}, QStringLiteral("IKEV")), everything(), &error));
    EXPECT_EQ(error.code, KeelErrorCode::NoServerAvailable);
}

TEST(KeelDialPlanner, RefusesNamedProtocolsThatCannotBeUsed) {
    struct Case {
        const char* protocol;
        KeelProtocolAvailability availability;
        bool refused;
    };
    const Case cases[] = {
        {"IKEV", everything(), false},
        {"automatic", KeelProtocolAvailability{{KeelProtocol::Kind::IKEv2}, false, false}, false},
        {"PPTP", everything(), true},
        {"TCP", KeelProtocolAvailability{{KeelProtocol::Kind::OpenVPNTCP}, true, true}, true},
        {"UDP", KeelProtocolAvailability{{}, false, true}, true},
        {"WireGuard", KeelProtocolAvailability{{}, true, false}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.protocol);
        const auto refusal = KeelDialPlanner::refusal(country("AA", c.protocol), c.availability);
        EXPECT_EQ(refusal.has_value(), c.refused);
        if (refusal) {
            EXPECT_EQ(refusal->code, KeelErrorCode::ProtocolUnavailable);
        }
    }
}
