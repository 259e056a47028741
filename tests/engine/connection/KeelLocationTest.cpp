// The engine's answers about the current connection and its handlers of the
// SDK's location answers.
#include "EngineTest.h"

#include <CountryAttributes.h>
#include <KeelErrorCode.h>
#include <StoredValues.h>

using namespace std::chrono_literals;

namespace {

using S = KeelConnectionState;
using ServerPtr = std::shared_ptr<KeelDataFetcher::Server>;

const QString RecommendedKey = QString::fromLatin1(AppPreferences::RecommendedServerKey);

class KeelLocationTest : public EngineTest {
protected:
    void connectGermany(const Keel& keel) {
        keel.connect(request(countryRow(QStringLiteral("DE"), QStringLiteral("Germany")), false));
        advance(1200ms);
    }
};

} // namespace

TEST_F(KeelLocationTest, ConnectionInfoFollowsTheSdk) {
    const Keel keel = setUpKeel();
    EXPECT_EQ(keel.connectionInfo().state, S::Disconnected);
    EXPECT_FALSE(keel.connectionInfo().connectedIp.has_value());
    EXPECT_FALSE(keel.getConnectedTime().has_value());

    keel.connect(request(countryRow(QStringLiteral("DE"), QStringLiteral("Germany"))));
    run();
    EXPECT_EQ(keel.connectionInfo().state, S::Connecting);

    advance(1200ms);
    const Keel::ConnectionInfo info = keel.connectionInfo();
    EXPECT_EQ(info.state, S::Connected);
    EXPECT_EQ(info.connectionId, appPreferences().onGoingConnectionId());
    EXPECT_EQ(info.connectedIp, QStringLiteral("198.18.1.39"));
    EXPECT_EQ(info.connectionDns, QStringLiteral("de-fra-01.keel.example"));
    EXPECT_EQ(info.selectedProtocol, QStringLiteral("Automatic"));
    EXPECT_EQ(info.dialedProtocol, QStringLiteral("IKEV"));
    EXPECT_EQ(keel.getConnectedTime(), clock.now());
}

// The connected location is recorded, announced with "FetchIP" and, with
// the kill switch setting on, the kill switch goes up one second later.
TEST_F(KeelLocationTest, TheConnectedLocationTurnsTheKillSwitchOnASecondLater) {
    for (bool killSwitch : {true, false}) {
        SCOPED_TRACE(killSwitch ? "kill switch on" : "kill switch off");
        const Keel keel = setUpKeel();
        preservedPreferences().setEnableIKS(killSwitch);
        connectGermany(keel);
        helper->requests.clear();
        notifications.clear();
        tracking->clear();

        std::optional<Keel::ConnectedInfo> located;
        keel.getConnectedLocation([&](const Keel::ConnectedInfo& info) { located = info; });
        advance(200ms);

        ASSERT_TRUE(located.has_value());
        EXPECT_EQ(*located, (Keel::ConnectedInfo{QStringLiteral("Frankfurt"), QStringLiteral("DE"),
                                                 QStringLiteral("198.18.1.39")}));
        const auto fetchIp = notifications.named(QString::fromLatin1(Keel::FetchIPNotification));
        ASSERT_EQ(fetchIp.size(), 1u);
        EXPECT_EQ(fetchIp.front().userInfo,
                  (QVariantMap{{QStringLiteral("ip"), QStringLiteral("198.18.1.39")}}));
        const std::optional<LastConnection> last = appPreferences().lastConnection();
        ASSERT_TRUE(last.has_value());
        EXPECT_EQ(last->nasIdentifier, QStringLiteral("de-fra-01"));
        EXPECT_TRUE(last->dialedWithQRServer == sdk->connectionDetails().isQuantumResistant.value_or(false));

        advance(999ms);
        EXPECT_TRUE(helper->requests.empty());
        advance(1ms);
        if (killSwitch) {
            ASSERT_EQ(helper->requests.size(), 1u);
            EXPECT_EQ(helper->requests.front().value(0), QStringLiteral("enableFirewall"));
            EXPECT_TRUE(helper->requests.front().value(1).contains(QStringLiteral("198.18.1.39")));
            EXPECT_EQ(tracking->count(QStringLiteral("app_block_internet_iks")), 1);
        } else {
            EXPECT_TRUE(helper->requests.empty());
            EXPECT_EQ(tracking->count(QStringLiteral("app_block_internet_iks")), 0);
        }
        manager->disconnectVPN();
        advance(400ms);
    }
}

TEST_F(KeelLocationTest, AFailedConnectedLocationOnlySendsItsEvent) {
    const Keel keel = setUpKeel();
    preservedPreferences().setEnableIKS(true);
    connectGermany(keel);
    helper->requests.clear();
    notifications.clear();
    sdk->simulation().failConnectedLocation(KeelErrorCode::NotConnected);

    bool located = false;
    std::optional<EngineError> failure;
    keel.getConnectedLocation([&](const Keel::ConnectedInfo&) { located = true; },
                              [&](const EngineError& error) { failure = error; });
    advance(2000ms);

    EXPECT_FALSE(located);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->code, KeelErrorCode::NotConnected);
    EXPECT_TRUE(notifications.named(QString::fromLatin1(Keel::FetchIPNotification)).empty());
    EXPECT_TRUE(helper->requests.empty());
    const auto event = tracking->last(QStringLiteral("app_fail_get_connected_location"));
    ASSERT_TRUE(event.has_value());
    EXPECT_EQ(event->value(QStringLiteral("error_code")), QString::number(KeelErrorCode::NotConnected));
}

TEST_F(KeelLocationTest, TheRecommendedLocationIsStoredAsACityACountryOrNothing) {
    const KeelCountry germany = *sdk->inventory().country(QStringLiteral("DE"));
    const KeelCity berlin = germany.cities.at(1);
    struct Case {
        const char* name;
        KeelLocation answer;
        std::optional<KeelDataFetcher::ServerType> type;
        QString id;
        QString name_;
        QString code;
    };
    const Case cases[] = {
        {"city with its country", KeelLocation{germany, berlin}, KeelDataFetcher::ServerType::City,
         QStringLiteral("156"), QStringLiteral("Berlin"), QStringLiteral("DE")},
        {"country alone", KeelLocation{germany, std::nullopt}, KeelDataFetcher::ServerType::Country,
         QStringLiteral("DE"), QStringLiteral("Germany"), QStringLiteral("DE")},
        {"nothing usable", KeelLocation{std::nullopt, berlin}, std::nullopt, {}, {}, {}},
    };
    const Keel keel = setUpKeel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notifications.clear();
        keel.handleRecommendedLocation(c.answer);

        const ServerPtr stored = StoredValues(*defaults).codable<ServerPtr>(RecommendedKey);
        const auto posted =
            notifications.named(QString::fromLatin1(Keel::RecommendedServerUpdatedNotification));
        ASSERT_EQ(posted.size(), 1u);
        if (c.type) {
            ASSERT_TRUE(stored);
            EXPECT_EQ(stored->type, *c.type);
            EXPECT_EQ(stored->id, c.id);
            EXPECT_EQ(stored->name, c.name_);
            EXPECT_EQ(stored->code, c.code);
            ASSERT_NE(posted.front().objectAs<ServerPtr>(), nullptr);
            EXPECT_EQ((*posted.front().objectAs<ServerPtr>())->id, c.id);
        } else {
            EXPECT_FALSE(stored);
            EXPECT_EQ(defaults->data(RecommendedKey), QByteArrayLiteral("null")) << "cleared as JSON null";
            EXPECT_FALSE(posted.front().object.has_value());
        }
    }
    EXPECT_TRUE(manager->dials.isEmpty()) << "nothing is connected";
    EXPECT_EQ(tracking->count(QStringLiteral("app_recommended_location_response")), 3);
}

// The stored recommended location is what the dashboard's connect button
// dials: each connection through it keeps what the location offers, so the
// connection details say P2P every time, as the location's row does.
TEST_F(KeelLocationTest, EveryConnectionToTheRecommendedLocationKeepsWhatItOffers) {
    const Keel keel = setUpKeel();
    const KeelLocation recommended = sdk->inventory().recommended();
    ASSERT_TRUE(recommended.city && recommended.country);
    ASSERT_TRUE(CountryAttributes::builtIn().entry(recommended.country->iso).p2p)
        << "the recommended location is a P2P one";
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        keel.handleRecommendedLocation(recommended);
        const ServerPtr stored = StoredValues(*defaults).codable<ServerPtr>(RecommendedKey);
        ASSERT_TRUE(stored);
        EXPECT_TRUE(stored->p2p);
        EXPECT_EQ(stored->features.value_or(QStringList()), recommended.country->features);

        keel.connect(request(stored, false));
        advance(1200ms);
        ASSERT_EQ(keel.connectionInfo().state, S::Connected);
        keel.getConnectedLocation([](const Keel::ConnectedInfo&) {});
        advance(200ms);
        const std::optional<LastConnection> last = appPreferences().lastConnection();
        ASSERT_TRUE(last && last->server);
        EXPECT_EQ(last->server->id, QString::number(recommended.city->id));
        EXPECT_TRUE(last->server->p2p);
        manager->disconnectVPN();
        advance(400ms);
    }
}

TEST_F(KeelLocationTest, ARecommendedLocationErrorKeepsTheStoredOne) {
    const Keel keel = setUpKeel();
    sdk->simulation().failRecommended(5099);
    keel.keelManager().getRecommendedLocation(
        [&](const KeelLocation& l) { keel.handleRecommendedLocation(l); },
        [&](const KeelError& e) { keel.handleRecommendedLocationError(e); });
    keel.handleRecommendedLocation(
        KeelLocation{*sdk->inventory().country(QStringLiteral("FR")), std::nullopt});
    notifications.clear();
    advance(200ms);

    EXPECT_EQ(StoredValues(*defaults).codable<ServerPtr>(RecommendedKey)->id, QStringLiteral("FR"));
    EXPECT_TRUE(notifications.named(QString::fromLatin1(Keel::RecommendedServerUpdatedNotification)).empty());
    ASSERT_EQ(reports->errors.size(), 1u);
    EXPECT_EQ(reports->errors.front().code, 5099);
    EXPECT_EQ(tracking->last(QStringLiteral("app_recommended_location_response"))
                  ->value(QStringLiteral("error_code")),
              QStringLiteral("5099"));
}

TEST_F(KeelLocationTest, DedicatedIpHostsArePingedByName) {
    const Keel keel = setUpKeel();
    std::optional<QMap<QString, int>> latencies;
    keel.pingDedicatedIPServers(*builtInDedicatedRow()->hosts,
                                [&](const QMap<QString, int>& l) { latencies = l; });
    advance(200ms);

    ASSERT_TRUE(latencies.has_value());
    EXPECT_EQ(latencies->keys(), (QStringList{QStringLiteral("us-dedicated-01-ovpn.keel.example"),
                                              QStringLiteral("us-dedicated-01.keel.example")}));
}
