// The connect button's click roads and the requests the button and the
// cards send, over the simulated SDK.
#include "EngineTest.h"

#include <AlertPresenting.h>
#include <AppManager.h>
#include <ConnectButtonModel.h>
#include <DashboardRecentModel.h>
#include <KeelVPNStatus.h>
#include <L10n.h>
#include <StoredValues.h>

using namespace std::chrono_literals;

namespace {

class ButtonAlerts : public AlertPresenting {
public:
    void present(AlertDescription description) override { shown.push_back(std::move(description)); }
    void dismissAttached() override {}
    void dismissAttachedTo(QWidget*) override {}
    std::vector<AlertDescription> shown;
};

using ServerType = KeelDataFetcherTypes::ServerType;

class ConnectButtonModelTest : public EngineTest {
protected:
    ConnectButtonModelTest() {
        setUpKeel();
        AppManager::shared().lastVPNStateConnected = false;
    }
    ~ConnectButtonModelTest() override { alerts->shown.clear(); }

    ConnectButtonModel button() {
        ConnectButtonModel::Dependencies d;
        d.makeKeel = [this] { return keel(); };
        d.alerts = alerts;
        d.checkUserCanConnect = [this] {
            ++accountChecks;
            return accountAllows;
        };
        d.appPreferences = [this] { return appPreferences(); };
        return ConnectButtonModel(std::move(d));
    }

    void storeRecommended(const std::shared_ptr<KeelDataFetcher::Server>& server) {
        StoredValues(*defaults).setCodable<std::shared_ptr<KeelDataFetcher::Server>>(
            server, QString::fromLatin1(AppPreferences::RecommendedServerKey));
    }

    int status() { return keel().keelManager().getCurrentVPNStatus(); }

    void waitForConnected() {
        for (int i = 0; i < 100 && status() != KeelVPNStatus::Connected; ++i)
            advance(100ms);
    }

    std::shared_ptr<ButtonAlerts> alerts = std::make_shared<ButtonAlerts>();
    int accountChecks = 0;
    bool accountAllows = true;
};

TEST_F(ConnectButtonModelTest, ClicksConnectThenDisconnectWithoutAskingTheAccountAgain) {
    storeRecommended(countryRow(QStringLiteral("DE"), QStringLiteral("Germany")));
    button().click();
    EXPECT_EQ(accountChecks, 1);
    waitForConnected();
    ASSERT_EQ(status(), KeelVPNStatus::Connected);
    AppManager::shared().lastVPNStateConnected = true;
    button().click();
    EXPECT_EQ(accountChecks, 1) << "disconnecting needs no account check";
    EXPECT_FALSE(AppManager::shared().lastVPNStateConnected);
    advance(5s);
    EXPECT_EQ(status(), KeelVPNStatus::Disconnected);
    EXPECT_TRUE(alerts->shown.empty());
}

TEST_F(ConnectButtonModelTest, AClickWhileDiallingDoesNothing) {
    storeRecommended(countryRow(QStringLiteral("DE"), QStringLiteral("Germany")));
    button().click();
    run();
    ASSERT_EQ(status(), KeelVPNStatus::Connecting);
    const int dials = sdkCalls(QStringLiteral("connect"));
    button().click();
    run();
    EXPECT_EQ(sdkCalls(QStringLiteral("connect")), dials);
    EXPECT_EQ(sdkCalls(QStringLiteral("cancelVPN")), 0);
    EXPECT_EQ(accountChecks, 1);
}

TEST_F(ConnectButtonModelTest, ARefusedAccountOrNoRecommendationDialsNothing) {
    accountAllows = false;
    storeRecommended(countryRow(QStringLiteral("DE"), QStringLiteral("Germany")));
    button().click();
    advance(1s);
    EXPECT_EQ(sdkCalls(QStringLiteral("connect")), 0);

    accountAllows = true;
    storeRecommended(nullptr);
    button().click();
    advance(1s);
    EXPECT_EQ(sdkCalls(QStringLiteral("connect")), 0);
    EXPECT_EQ(sdkCalls(QStringLiteral("getRecommendedLocation")), 1);
    // The answer is stored for the next click.
    EXPECT_NE(StoredValues(*defaults).codable<std::shared_ptr<KeelDataFetcher::Server>>(
                  QString::fromLatin1(AppPreferences::RecommendedServerKey)),
              nullptr);
}

TEST_F(ConnectButtonModelTest, ConnectingElsewhereWhileUpAsksAndTheSameLocationSaysSo) {
    const auto germany = countryRow(QStringLiteral("DE"), QStringLiteral("Germany"));
    storeRecommended(germany);
    button().click();
    waitForConnected();
    ASSERT_EQ(status(), KeelVPNStatus::Connected);
    DashboardRecentModel::Dependencies d;
    d.makeKeel = [this] { return keel(); };
    d.alerts = alerts;
    DashboardRecentModel cards(std::move(d));
    cards.connect(countryRow(QStringLiteral("FR"), QStringLiteral("France")));
    advance(1s);
    ASSERT_EQ(alerts->shown.size(), 1u) << "a refusal is never silent";
    cards.connect(germany);
    advance(1s);
    ASSERT_EQ(alerts->shown.size(), 2u);
    EXPECT_NE(alerts->shown[0].title, alerts->shown[1].title);
    for (const AlertDescription& alert : alerts->shown)
        EXPECT_FALSE(alert.title.contains(QLatin1Char('.')) && !alert.title.contains(QLatin1Char(' ')))
            << "a raw key on screen: " << alert.title.toStdString();
}

TEST_F(ConnectButtonModelTest, RequestsCarryTheirScreenInterfaceAndConnectVia) {
    struct Case {
        ServerType type;
        KeelTypes::ConnectVia via;
    };
    const Case cases[] = {
        {ServerType::Country, KeelTypes::ConnectVia::Country},
        {ServerType::City, KeelTypes::ConnectVia::City},
        {ServerType::FastestServer, KeelTypes::ConnectVia::SmartConnect},
        {ServerType::DedicatedIp, KeelTypes::ConnectVia::DedicatedIp},
        {ServerType::Shortcut, KeelTypes::ConnectVia::Shortcut},
    };
    for (const Case& c : cases) {
        auto server = std::make_shared<KeelDataFetcher::Server>(QStringLiteral("x"), QStringLiteral("X"), c.type,
                                                                QStringLiteral("DE"));
        const KeelConnectRequest fromButton = ConnectButtonModel::request(server);
        EXPECT_EQ(fromButton.connectVia, c.via);
        EXPECT_EQ(fromButton.selectedInterface, KeelTypes::SelectedInterface::Recommended);
        EXPECT_EQ(fromButton.screen, KeelTypes::SelectedInterfaceScreen::Dashboard);
        EXPECT_TRUE(fromButton.checkRunningConnection);
        EXPECT_FALSE(fromButton.dedicatedIpFallback);
        const KeelConnectRequest fromCard = DashboardRecentModel::request(server);
        EXPECT_EQ(fromCard.connectVia, c.via);
        EXPECT_EQ(fromCard.selectedInterface, KeelTypes::SelectedInterface::Recent);
        const bool dedicated = c.type == ServerType::DedicatedIp;
        EXPECT_EQ(fromCard.dedicatedIpFallback, dedicated);
        EXPECT_EQ(fromCard.screen, dedicated ? KeelTypes::SelectedInterfaceScreen::Location
                                             : KeelTypes::SelectedInterfaceScreen::Dashboard);
    }
}

} // namespace
