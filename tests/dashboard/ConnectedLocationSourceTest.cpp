// The connected location asked of the SDK once per connection for the
// dashboard and the connected-location panel together, over the simulated
// SDK.
#include "EngineTest.h"

#include <ConnectedLocationSource.h>
#include <ConnectionLocationPanelModel.h>
#include <DashboardModel.h>
#include <KeelSimulationControl.h>
#include <KeelVPNStatus.h>

using namespace std::chrono_literals;

namespace {

class ConnectedLocationSourceTest : public EngineTest {
protected:
    ConnectedLocationSourceTest() {
        setUpKeel();
        source = std::make_shared<ConnectedLocationSource>(ConnectedLocationSource::Dependencies{
            [this] { return keel(); }, [this] { return appPreferences(); }});
    }

    void settle(std::chrono::milliseconds span) {
        for (auto done = 0ms; done < span; done += 100ms)
            advance(100ms);
    }

    int asked() const { return sdkCalls(QStringLiteral("getConnectedLocation")); }

    std::shared_ptr<ConnectedLocationSource> source;
};

// Both views used to ask the SDK on their own, and each answer also turned
// the kill switch on again and posted the public address again.
TEST_F(ConnectedLocationSourceTest, TheDashboardAndThePanelShareOneRequestPerConnection) {
    DashboardModel::Dependencies dashboardDependencies;
    dashboardDependencies.makeKeel = [this] { return keel(); };
    dashboardDependencies.center = &center;
    dashboardDependencies.clock = &clock;
    dashboardDependencies.preference = [this] { return preservedPreferences(); };
    dashboardDependencies.appPreferences = [this] { return appPreferences(); };
    dashboardDependencies.eventTracker.emplace(eventTracker());
    dashboardDependencies.firewallEnabled = [](std::function<void(bool)> answer) { answer(false); };
    dashboardDependencies.connectedLocation = source;
    DashboardModel dashboard(std::move(dashboardDependencies));
    ConnectionLocationPanelModel::Dependencies panelDependencies;
    panelDependencies.makeKeel = [this] { return keel(); };
    panelDependencies.preference = [this] { return preservedPreferences(); };
    panelDependencies.appPreferences = [this] { return appPreferences(); };
    panelDependencies.center = &center;
    panelDependencies.clock = &clock;
    panelDependencies.connectedLocation = source;
    ConnectionLocationPanelModel panel(std::move(panelDependencies));

    const std::pair<const char*, const char*> countries[] = {{"DE", "Germany"}, {"GB", "United Kingdom"}};
    for (const auto& [code, name] : countries) {
        SCOPED_TRACE(code);
        const int before = asked();
        keel().connect(request(countryRow(QString::fromLatin1(code), QString::fromLatin1(name))));
        settle(5s);
        ASSERT_EQ(sdk->getCurrentVPNStatus(), KeelVPNStatus::Connected);
        EXPECT_EQ(asked() - before, 1) << "one request for both views";
        ASSERT_TRUE(panel.location());
        EXPECT_EQ(dashboard.view().locationName, panel.location()->name) << "both show the one answer";
        EXPECT_EQ(dashboard.view().locationCode, panel.location()->code.toLower());
        EXPECT_TRUE(panel.ip());

        // The same connection again (the view comes back on screen): the
        // answer is known.
        dashboard.appear();
        panel.appear();
        run();
        EXPECT_EQ(asked() - before, 1);

        keel().keelManager().disconnectVPN();
        settle(3s);
        ASSERT_EQ(sdk->getCurrentVPNStatus(), KeelVPNStatus::Disconnected);
    }
}

TEST_F(ConnectedLocationSourceTest, RequestsWhileAskingWaitAndAFailureIsNotKept) {
    keel().connect(request(countryRow(QStringLiteral("DE"), QStringLiteral("Germany"))));
    settle(5s);
    ASSERT_EQ(sdk->getCurrentVPNStatus(), KeelVPNStatus::Connected);

    sdk->simulation().failConnectedLocation(5012);
    int failures = 0;
    int successes = 0;
    for (int i = 0; i < 2; ++i)
        source->getConnectedLocation([&](const Keel::ConnectedInfo&) { ++successes; },
                                     [&](const EngineError& error) {
                                         EXPECT_EQ(error.code, 5012);
                                         ++failures;
                                     });
    settle(1s);
    EXPECT_EQ(asked(), 1) << "the second waited for the first";
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(successes, 0);

    // The failure was not kept: the next request asks again and its answer
    // is kept for this connection.
    sdk->simulation().failConnectedLocation(std::nullopt);
    std::optional<Keel::ConnectedInfo> found;
    source->getConnectedLocation([&](const Keel::ConnectedInfo& info) { found = info; });
    settle(1s);
    EXPECT_EQ(asked(), 2);
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->ip);
    std::optional<Keel::ConnectedInfo> again;
    source->getConnectedLocation([&](const Keel::ConnectedInfo& info) { again = info; });
    EXPECT_EQ(again, found) << "answered at once";
    EXPECT_EQ(asked(), 2);
}

// Without a connection id one connection cannot be told from the next, so
// every request asks the SDK.
TEST_F(ConnectedLocationSourceTest, AnAnswerForAConnectionWithoutAnIdIsNotKept) {
    keel().connect(request(countryRow(QStringLiteral("DE"), QStringLiteral("Germany"))));
    settle(5s);
    ASSERT_EQ(sdk->getCurrentVPNStatus(), KeelVPNStatus::Connected);
    defaults->remove(QString::fromLatin1(AppPreferences::OnGoingConnectionIdKey));
    ASSERT_FALSE(appPreferences().onGoingConnectionId());

    const int before = asked();
    for (int i = 0; i < 2; ++i) {
        std::optional<Keel::ConnectedInfo> found;
        source->getConnectedLocation([&](const Keel::ConnectedInfo& info) { found = info; });
        settle(1s);
        ASSERT_TRUE(found);
    }
    EXPECT_EQ(asked() - before, 2);
}

} // namespace
