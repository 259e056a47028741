// The dashboard model over the simulated SDK, without widgets: the bar items
// it raises, what their buttons do for each action of the error catalogue,
// reachability, and the detail screen once per connection.
#include "EngineTest.h"
#include <AlertAddresses.h>

#include <AlertPresenting.h>
#include <AppMainTab.h>
#include <AppManager.h>
#include <DashboardModel.h>
#include <L10n.h>
#include <Networking.h>
#include <ShellNavigation.h>
#include <StoredValues.h>

#include <QUrl>

#include <thread>

using namespace std::chrono_literals;

namespace {

class KeptAlerts : public AlertPresenting {
public:
    void present(AlertDescription description) override { shown.push_back(std::move(description)); }
    void dismissAttached() override {}
    void dismissAttachedTo(QWidget*) override {}
    std::vector<AlertDescription> shown;
};

class DashboardModelTest : public EngineTest {
protected:
    DashboardModelTest() {
        setUpKeel();
        AppManager::shared().lastVPNStateConnected = false;
        observations.push_back(center.addObserver(QStringLiteral("ShowNotification"), [this](const Notification& n) {
            if (const auto* bar = n.objectAs<NotificationBarMessage>())
                bars.push_back(*bar);
        }));
        for (const char* name :
             {"HideNotification", "RequestTroubleshootForUTC", "AppShowController", "ShowPreferencesWindow"}) {
            observations.push_back(center.addObserver(QString::fromLatin1(name), [this](const Notification& n) {
                posted.push_back(n);
            }));
        }
    }
    ~DashboardModelTest() override { alerts->shown.clear(); }

    std::unique_ptr<DashboardModel> make() {
        DashboardModel::Dependencies d;
        d.makeKeel = [this] { return keel(); };
        d.center = &center;
        d.clock = &clock;
        d.preference = [this] { return preservedPreferences(); };
        d.appPreferences = [this] { return appPreferences(); };
        d.eventTracker.emplace(eventTracker());
        d.firewallEnabled = [](std::function<void(bool)> answer) { answer(false); };
        d.alerts = alerts;
        AlertEnvironment environment;
        environment.openUrl = [this](const QUrl& url) { opened.append(url); };
        environment.logOut = [this] { ++signOuts; };
        d.environment = environment;
        return std::make_unique<DashboardModel>(std::move(d));
    }

    void fail(const QString& action, bool withProperties = true) {
        KeelConnectionInfo failed;
        failed.state = KeelConnectionState::UnableToConnect;
        AppError error;
        error.code = 5001;
        error.title = QStringLiteral("Connection failed");
        error.message = QStringLiteral("Try again.");
        error.primaryCta = QStringLiteral("Fix it");
        error.action = action;
        error.url = QStringLiteral("https://support.harborline.test/article");
        failed.error = error;
        const QVariantMap properties{{QStringLiteral("reason"), QStringLiteral("timeout")}};
        center.post(QString::fromLatin1(Keel::VPNStateNotification), failed, withProperties ? properties : QVariantMap{});
    }

    // Dials the United Kingdom and waits for the simulated tunnel.
    void connectEngine() {
        keel().connect(request(countryRow(QStringLiteral("GB"), QStringLiteral("United Kingdom"))));
        for (int i = 0; i < 50 && sdk->getCurrentVPNStatus() != 3; ++i)
            advance(100ms);
    }
    void disconnectEngine() {
        keel().keelManager().disconnectVPN();
        for (int i = 0; i < 30 && sdk->getCurrentVPNStatus() != 0; ++i)
            advance(100ms);
        AppManager::shared().lastVPNStateConnected = false;
    }

    QStringList postedNames() const {
        QStringList names;
        for (const Notification& n : posted)
            names.append(n.name);
        return names;
    }

    std::shared_ptr<KeptAlerts> alerts = std::make_shared<KeptAlerts>();
    std::vector<NotificationCenter::Observation> observations;
    std::vector<NotificationBarMessage> bars;
    std::vector<Notification> posted;
    QList<QUrl> opened;
    int signOuts = 0;
};

TEST_F(DashboardModelTest, EachFailureActionDoesItsOwnThingFromTheBar) {
    struct Case {
        const char* action;
        int urls, signOuts, alerts;
        QString posted;  // the notification the action posts, if any
        bool startEvent; // event 62
    };
    const Case cases[] = {
        {"support", 1, 0, 0, {}, true},
        {"logout", 0, 1, 0, {}, true},
        {"expired", 0, 0, 1, {}, true},
        {"show-locations-screen", 0, 0, 0, QStringLiteral("AppShowController"), true},
        {"show-protocols-screen", 0, 0, 0, QStringLiteral("ShowPreferencesWindow"), true},
        {"show-advance-screen", 0, 0, 0, QStringLiteral("ShowPreferencesWindow"), false},
        {"something-else", 0, 0, 0, QStringLiteral("RequestTroubleshootForUTC"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        auto model = make();
        fail(QString::fromLatin1(c.action));
        ASSERT_EQ(bars.size(), 1u);
        EXPECT_EQ(tracking->count(QStringLiteral("app_view_troubleshoot")),
                  QLatin1String(c.action) == QLatin1String("show-advance-screen") ? 0 : 1);
        posted.clear();
        model->barButtonPressed(NotificationBarButton::Primary, bars.front());
        EXPECT_EQ(opened.size(), c.urls);
        EXPECT_EQ(signOuts, c.signOuts);
        EXPECT_EQ(int(alerts->shown.size()), c.alerts);
        EXPECT_EQ(postedNames(), c.posted.isEmpty() ? QStringList{} : QStringList{c.posted});
        EXPECT_EQ(tracking->count(QStringLiteral("app_click_topbar_primary_cta")), 1);
        EXPECT_EQ(tracking->count(QStringLiteral("app_start_troubleshoot")), c.startEvent ? 1 : 0);
        if (c.startEvent) {
            const QVariantMap start = tracking->last(QStringLiteral("app_start_troubleshoot")).value_or(QVariantMap{});
            EXPECT_EQ(start.value(QStringLiteral("action")).toString(), QString::fromLatin1(c.action));
            EXPECT_EQ(start.value(QStringLiteral("reason")).toString(), QStringLiteral("timeout"));
        }
        bars.clear();
        opened.clear();
        signOuts = 0;
        alerts->shown.clear();
        tracking = std::make_shared<RecordingEventTracking>();
    }
}

// The failure bar's actions asked for a pane that nothing read: the
// preferences came up on General.
TEST_F(DashboardModelTest, AdvancedActionOpensTheAdvancedPaneAndProtocolsTheProtocolPane) {
    auto model = make();
    fail(QStringLiteral("show-advance-screen"));
    model->barButtonPressed(NotificationBarButton::Secondary, bars.back());
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted.back().name, QString::fromLatin1(ScreenNotificationNames::ShowPreferencesWindow));
    EXPECT_EQ(ShellNavigation::paneOf(posted.back()), PreferencesPane::Advanced);
    fail(QStringLiteral("show-protocols-screen"));
    model->barButtonPressed(NotificationBarButton::Primary, bars.back());
    EXPECT_EQ(ShellNavigation::paneOf(posted.back()), PreferencesPane::Protocols);
}

TEST_F(DashboardModelTest, LinksThatAreNotWebPagesAreNotOpened) {
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "not a url", ""}) {
        SCOPED_TRACE(url);
        auto model = make();
        KeelConnectionInfo failed;
        failed.state = KeelConnectionState::UnableToConnect;
        AppError error;
        error.code = 5001;
        error.action = QStringLiteral("support");
        error.url = QString::fromLatin1(url);
        failed.error = error;
        center.post(QString::fromLatin1(Keel::VPNStateNotification), failed);
        model->barButtonPressed(NotificationBarButton::Primary, bars.back());
        EXPECT_TRUE(opened.isEmpty());
    }
}

TEST_F(DashboardModelTest, CloseSendsTheCloseEventsAndAClearedFailureDoesNothingMore) {
    auto model = make();
    fail(QStringLiteral("support"));
    const NotificationBarMessage bar = bars.back();
    KeelConnectionInfo down;
    down.state = KeelConnectionState::Disconnected;
    center.post(QString::fromLatin1(Keel::VPNStateNotification), down);
    EXPECT_FALSE(model->error().has_value());
    model->barButtonPressed(NotificationBarButton::Primary, bar);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(tracking->count(QStringLiteral("app_click_topbar_primary_cta")), 0);
    model->barButtonPressed(NotificationBarButton::Close, bar);
    const QVariantMap closed = tracking->last(QStringLiteral("app_click_close_topbar")).value_or(QVariantMap{});
    EXPECT_EQ(closed.value(QStringLiteral("message")).toString(), QStringLiteral("Connection failed Try again."));
    EXPECT_EQ(tracking->last(QStringLiteral("app_cancel_troubleshoot")).value_or(QVariantMap{}).value(QStringLiteral("source")),
              QStringLiteral("topbar"));
}

TEST_F(DashboardModelTest, TheExpiredBarShowsOnAppearAndItsRenewOpensTheMembersArea) {
    User account = user();
    account.setStatus(User::Status::Expired);
    auto model = make();
    model->appear();
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars.front().id, QStringLiteral("UserExpiredNotification"));
    EXPECT_TRUE(bars.front().isFromExpire);
    model->barButtonPressed(NotificationBarButton::Secondary, bars.front());
    EXPECT_TRUE(opened.isEmpty());
    model->barButtonPressed(NotificationBarButton::Primary, bars.front());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.front().host(), QUrl(AlertAddresses::membersHome()).host());
}

TEST_F(DashboardModelTest, ReachabilityRaisesTheBarAndRecoveryReconnectsOnceAfterAConnection) {
    struct Case {
        const char* name;
        bool wasConnected;
        int reconnects;
    };
    for (const Case& c : {Case{"after a connection", true, 1}, Case{"never connected", false, 0}}) {
        SCOPED_TRACE(c.name);
        auto model = make();
        bars.clear();
        posted.clear();
        AppManager::shared().lastVPNStateConnected = c.wasConnected;
        const int before = sdkCalls(QStringLiteral("reconnect"));
        const QString name = QString::fromLatin1(Networking::ReachabilityChangedNotification);
        center.post(name, QVariantMap{{QStringLiteral("reachable"), false}});
        ASSERT_EQ(bars.size(), 1u);
        EXPECT_EQ(bars.front().id, QStringLiteral("NoInternetBar"));
        EXPECT_EQ(bars.front().message, L10n::text("no.internet"));
        center.post(name, QVariantMap{{QStringLiteral("reachable"), true}});
        run();
        EXPECT_EQ(postedNames(), QStringList{QStringLiteral("HideNotification")});
        EXPECT_EQ(sdkCalls(QStringLiteral("reconnect")) - before, c.reconnects);
        // Anything but the expected dictionary changes nothing.
        center.post(name, QStringLiteral("reachable"));
        EXPECT_EQ(bars.size(), 1u);
    }
    AppManager::shared().lastVPNStateConnected = false;
}

TEST_F(DashboardModelTest, TheDetailScreenOpensOncePerConnection) {
    auto model = make();
    int details = 0;
    QObject::connect(model.get(), &DashboardModel::detailScreenRequested, [&] { ++details; });
    KeelConnectionInfo up;
    up.state = KeelConnectionState::Connected;
    up.connectionId = QStringLiteral("c1");
    center.post(QString::fromLatin1(Keel::VPNStateNotification), up);
    center.post(QString::fromLatin1(Keel::VPNStateNotification), up);
    EXPECT_EQ(details, 1);
    KeelConnectionInfo down;
    down.state = KeelConnectionState::Disconnected;
    center.post(QString::fromLatin1(Keel::VPNStateNotification), down);
    up.connectionId = QStringLiteral("c2");
    center.post(QString::fromLatin1(Keel::VPNStateNotification), up);
    EXPECT_EQ(details, 2);
    AppManager::shared().lastVPNStateConnected = false;
}

} // namespace

namespace {

// A dashboard built while a connection was dialled or up showed
// "Disconnected" until the next change of state: it follows the SDK's
// status when it appears and when the SDK reports it is set up.
TEST_F(DashboardModelTest, ADashboardBuiltWhileATunnelIsUpShowsIt) {
    struct Road {
        const char* name;
        std::function<void(DashboardModel&)> follow;
    };
    const Road roads[] = {
        {"appearing", [](DashboardModel& model) { model.appear(); }},
        {"the SDK set up",
         [this](DashboardModel&) { center.post(QString::fromLatin1(Keel::SDKInitializedNotification)); }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        keel().connect(request(countryRow(QStringLiteral("GB"), QStringLiteral("United Kingdom"))));
        for (int i = 0; i < 50 && sdk->getCurrentVPNStatus() != 3; ++i)
            advance(100ms);
        ASSERT_EQ(sdk->getCurrentVPNStatus(), 3);
        auto model = make();
        ASSERT_EQ(model->view().shownState, KeelConnectionState::Disconnected);
        road.follow(*model);
        EXPECT_EQ(model->view().shownState, KeelConnectionState::Connected);
        EXPECT_EQ(model->view().titleKey, QStringLiteral("vpn.connected.title"));
        EXPECT_TRUE(model->view().clockVisible);
        // Once shown, appearing again replays nothing.
        int replays = 0;
        QObject::connect(model.get(), &DashboardModel::buttonAnimationRequested, [&] { ++replays; });
        model->appear();
        EXPECT_EQ(replays, 0);
        keel().keelManager().disconnectVPN();
        for (int i = 0; i < 30 && sdk->getCurrentVPNStatus() != 0; ++i)
            advance(100ms);
        model.reset();
    }
    AppManager::shared().lastVPNStateConnected = false;
}

// The connected location's answer used to replace the recommended place
// even when it came after the tunnel went down.
TEST_F(DashboardModelTest, ALocationAnswerAfterTheDisconnectIsNotShown) {
    StoredValues(*defaults).setCodable<std::shared_ptr<KeelDataFetcher::Server>>(
        countryRow(QStringLiteral("FR"), QStringLiteral("France")),
        QString::fromLatin1(AppPreferences::RecommendedServerKey));
    auto model = make();
    const int before = sdkCalls(QStringLiteral("getConnectedLocation"));
    keel().connect(request(countryRow(QStringLiteral("GB"), QStringLiteral("United Kingdom"))));
    for (int i = 0; i < 500 && sdkCalls(QStringLiteral("getConnectedLocation")) == before; ++i)
        advance(10ms);
    ASSERT_EQ(model->view().shownState, KeelConnectionState::Connected);
    KeelConnectionInfo down;
    down.state = KeelConnectionState::Disconnected;
    center.post(QString::fromLatin1(Keel::VPNStateNotification), down);
    ASSERT_EQ(model->view().locationName, QStringLiteral("France"));
    for (int i = 0; i < 30; ++i)
        advance(100ms);
    run();
    EXPECT_EQ(model->view().locationName, QStringLiteral("France"));
    EXPECT_EQ(model->view().locationCode, QStringLiteral("FR"));
    AppManager::shared().lastVPNStateConnected = false;
}

// The engine posts on the SDK's threads: the model changes only on the main
// thread.
TEST_F(DashboardModelTest, EngineNotificationsFromAnotherThreadAreHandledOnTheMainThread) {
    auto model = make();
    KeelConnectionInfo connecting;
    connecting.state = KeelConnectionState::Connecting;
    connecting.connectionId = QStringLiteral("c1");
    std::thread sdkThread([&] { center.post(QString::fromLatin1(Keel::VPNStateNotification), connecting); });
    sdkThread.join();
    EXPECT_EQ(model->view().shownState, KeelConnectionState::Disconnected) << "changed on the SDK's thread";
    run();
    EXPECT_EQ(model->view().shownState, KeelConnectionState::Connecting);
}

// A click on the location opens the Locations tab, except while a dial runs.
TEST_F(DashboardModelTest, TheLocationOpensLocationsUnlessADialRuns) {
    auto model = make();
    auto clicked = [&] {
        posted.clear();
        model->showLocationScreen();
        return posted.size() == 1 && posted.front().name == QStringLiteral("AppShowController") &&
               ShellNavigation::tabOf(posted.front()) == AppMainTab::Locations;
    };
    EXPECT_TRUE(clicked()) << "disconnected";
    keel().connect(request(countryRow(QStringLiteral("GB"), QStringLiteral("United Kingdom"))));
    ASSERT_EQ(sdk->getCurrentVPNStatus(), 2);
    posted.clear();
    model->showLocationScreen();
    EXPECT_TRUE(posted.empty()) << "dialling";
    connectEngine();
    ASSERT_EQ(sdk->getCurrentVPNStatus(), 3);
    EXPECT_TRUE(clicked()) << "connected";
    disconnectEngine();
}

// Nothing in the dashboard heard a settings change: a button that missed a
// state kept its stale look until the next state came.
TEST_F(DashboardModelTest, ASettingsChangeMakesTheButtonFollowTheSdk) {
    connectEngine();
    ASSERT_EQ(sdk->getCurrentVPNStatus(), 3);
    auto model = make();
    ASSERT_EQ(model->view().buttonState, KeelConnectionState::Disconnected);
    int plays = 0;
    QObject::connect(model.get(), &DashboardModel::buttonAnimationRequested, [&] { ++plays; });
    center.post(QString::fromLatin1(AppPreferences::HarborlineVPNPreferencesNotification));
    EXPECT_EQ(model->view().buttonState, KeelConnectionState::Connected);
    EXPECT_EQ(model->view().buttonStatusKey, QStringLiteral("vpn.connected"));
    EXPECT_EQ(model->view().buttonIntro, QStringLiteral("connected_start"));
    EXPECT_EQ(DashboardReducer::buttonTitle(model->view()), L10n::text("vpn.disconnect"));
    EXPECT_EQ(plays, 1);
    disconnectEngine();
}

} // namespace
