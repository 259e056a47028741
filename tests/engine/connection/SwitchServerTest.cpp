// Whether the switch to another server has somewhere to go, judged before
// the running tunnel is given up: over the simulated SDK's locations, the
// data centres left out before, the one in use and the dial's protocol.
#include "EngineTest.h"

#include <KeelDataFetcherDataCenter.h>

namespace {

using ServerPtr = std::shared_ptr<KeelDataFetcher::Server>;

class SwitchServerTest : public EngineTest {};

ServerPtr withOwnDataCentres(ServerPtr row, const QStringList& ids) {
    QList<KeelDataFetcherTypes::DataCenter> dataCentres;
    for (const QString& id : ids) {
        KeelDataFetcherTypes::DataCenter dc(id, id);
        dc.protocols = QList<VPNProtocol>{VPNProtocol::IKEv2};
        dataCentres.append(dc);
    }
    row->dataCenters = dataCentres;
    return row;
}

DedicatedIPHost host(const char* dns, const char* protocol) {
    return DedicatedIPHost{QString::fromLatin1(dns), QString::fromLatin1(protocol),
                           QStringLiteral("dedicated"), QStringLiteral("500")};
}

} // namespace

TEST_F(SwitchServerTest, AnotherServerIsOneOfTheLocationNotLeftOutThatServesTheDial) {
    struct Case {
        const char* name;
        ServerPtr location;
        const char* leaving;
        QStringList excludedBefore;
        std::optional<VPNProtocol> chosen; // none: automatic
        bool fallback;
        bool countriesStored;
        bool offered;
    };
    const ServerPtr hamburg = cityRow(159, QStringLiteral("Hamburg"), QStringLiteral("DE"));
    const ServerPtr frankfurt = cityRow(155, QStringLiteral("Frankfurt"), QStringLiteral("DE"));
    const ServerPtr lyon = cityRow(166, QStringLiteral("Lyon"), QStringLiteral("FR"));
    const Case cases[] = {
        {"a city of one server", hamburg, "de-ham-01", {}, std::nullopt, false, true, false},
        {"a city of several servers", frankfurt, "de-fra-01", {}, std::nullopt, false, true, true},
        {"the city's other servers were left before", frankfurt, "de-fra-01",
         {"de-fra-02", "de-fra-03", "de-fra-04"}, std::nullopt, false, true, false},
        {"the city's other server does not serve the chosen protocol", lyon, "fr-lyo-02", {},
         VPNProtocol::WireGuard, false, true, false},
        {"the same with the fall-back on", lyon, "fr-lyo-02", {}, VPNProtocol::WireGuard, true, true, true},
        {"the same over a protocol it serves", lyon, "fr-lyo-02", {}, VPNProtocol::IKEv2, false, true, true},
        {"a country", countryRow(QStringLiteral("DE"), QStringLiteral("Germany")), "de-ham-01", {},
         std::nullopt, false, true, true},
        {"the data centre in use unknown", hamburg, "", {}, std::nullopt, false, true, true},
        {"a city the stored list does not hold",
         cityRow(999, QStringLiteral("Atlantis"), QStringLiteral("DE")), "", {}, std::nullopt, false, true,
         false},
        {"no stored list: the row's own data centres",
         withOwnDataCentres(cityRow(155, "Frankfurt", "DE"), {"a", "b"}), "a", {}, std::nullopt, false, false,
         true},
        {"no stored list and a row of one data centre",
         withOwnDataCentres(cityRow(159, "Hamburg", "DE"), {"a"}), "a", {}, std::nullopt, false, false,
         false},
        {"a dedicated IP whose other host serves another protocol", builtInDedicatedRow(),
         "us-dedicated-01.keel.example", {}, VPNProtocol::IKEv2, false, true, false},
        {"a dedicated IP with another host for its protocol",
         dedicatedRow(QStringLiteral("203.0.113.10"),
                      {host("ded-a.example", "IKEV"), host("ded-b.example", "IKEV")}),
         "ded-a.example", {}, VPNProtocol::IKEv2, false, true, true},
        {"a dedicated IP of one host, whatever the fall-back",
         dedicatedRow(QStringLiteral("203.0.113.10"), {host("ded-a.example", "IKEV")}), "ded-a.example", {},
         VPNProtocol::IKEv2, true, true, false},
        {"a best location, which connect does not dial",
         std::make_shared<KeelDataFetcher::Server>(QStringLiteral("155"), QStringLiteral("Frankfurt"),
                                                   KeelDataFetcher::ServerType::FastestServer, QString()),
         "de-fra-01", {}, std::nullopt, false, true, false},
    };
    const Keel keel = setUpKeel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        appPreferences().setCountries(std::nullopt);
        if (c.countriesStored) {
            bool fetched = false;
            fetcher()->fetchCountries({}, [&fetched](const auto&, bool) { fetched = true; });
            advance(std::chrono::milliseconds(200));
            ASSERT_TRUE(fetched);
            ASSERT_FALSE(appPreferences().countries().isEmpty());
        }
        PreservedPreferences preferences = preservedPreferences();
        preferences.setAutomaticProtocol(!c.chosen);
        if (c.chosen)
            preferences.setSelectedProtocol(*c.chosen);
        preferences.setConnectToFallback(c.fallback);
        defaults->set(QString::fromLatin1(AppPreferences::ExcludedIdentifiersForSwitchServerKey),
                      c.excludedBefore);

        EXPECT_EQ(keel.offersAnotherServer(*c.location, QString::fromLatin1(c.leaving)), c.offered);
    }
}
