// The application from its start: the splash, the routing to sign-in, the
// auto-connect on launch, a tunnel left over from before, and a forced
// update, through the composition root and the real screens.
#include "AppJourney.h"
#include "WaitUntil.h"
#include "PrivateSessionBusCheck.h"

#include <AppPreferences.h>
#include <BackendPaths.h>
#include <BackendReply.h>
#include <InitialViewController.h>
#include <KeelDataFetcher.h>
#include <KeelVPNStatus.h>
#include <PreservedPreferences.h>
#include <SplashViewController.h>
#include <FakeWebView.h>
#include <UpdateViewController.h>

#include <QPushButton>

#include <QJsonObject>

namespace {

class StartupJourneyTest : public AppJourney {
public:
    void SetUp() override {
        HV_REQUIRE_PRIVATE_SESSION_BUS(bus);
        // This build is the newest: no update page comes in between (the
        // forced-update journey scripts its own offer).
        offerNoUpdate();
        observations.push_back(NotificationCenter::defaultCenter().addObserver(
            QString::fromLatin1(Keel::SDKInitializedNotification),
            [this](const Notification&) { sdkInitializedAt = clock->now(); }));
        observations.push_back(NotificationCenter::defaultCenter().addObserver(
            QString::fromLatin1(Keel::ConnectionRequestedNotification), [this](const Notification& n) {
                if (const auto* server = n.objectAs<std::shared_ptr<KeelDataFetcher::Server>>()) {
                    dialled.append((*server)->code);
                    dialledAt.append(clock->now());
                }
            }));
    }

    void TearDown() override {
        observations.clear();
    }

    // Starts and lets the launch's version check answer, as it does well
    // within the splash's three seconds.
    void startAndHearTheVersionCheck() {
        ASSERT_TRUE(start());
        ASSERT_TRUE(waitUntil([this] {
            return defaults->contains(QString::fromLatin1(AppPreferences::UpdateAvailableKey));
        }));
    }

    QWidget* content() const { return app->mainWindow()->content(); }

    // Auto-connect on launch to France.
    void askForAutoConnectToFrance() {
        PreservedPreferences preferences;
        preferences.setReconnectOnLaunch(true);
        preferences.setAutoConnectVia(AutoConnectOption::Location);
        preferences.setAutoConnectServer(std::make_shared<KeelDataFetcher::Server>(
            QStringLiteral("FR"), QStringLiteral("France"), KeelDataFetcher::ServerType::Country,
            QStringLiteral("FR")));
    }

    // The back end offers 99.0.0, forced, with release notes on its own site.
    void offerForcedUpdate() {
        const QJsonObject forced{
            {QStringLiteral("device"), QStringLiteral("mac")},
            {QStringLiteral("version"), QStringLiteral("99.0.0")},
            {QStringLiteral("release_note_url"),
             backend().baseUrl().resolved(QUrl(QStringLiteral("/release-notes/mac"))).toString()},
        };
        for (const QString& path :
             {QStringLiteral("/app/latest/version/mac"), BackendPaths::api("/app/latest/version/mac")})
            backend().replyWith(path, BackendReply::wrapped(forced), FakeBackend::Always);
    }

    std::vector<NotificationCenter::Observation> observations;
    std::optional<QDateTime> sdkInitializedAt;
    QStringList dialled;
    QList<QDateTime> dialledAt;
};

TEST_F(StartupJourneyTest, SignedOutTheSplashShowsForThreeSecondsThenTheSignInPage) {
    startAndHearTheVersionCheck();
    EXPECT_TRUE(app->mainWindow()->isVisible());
    EXPECT_NE(qobject_cast<SplashViewController*>(content()), nullptr);
    advance(std::chrono::milliseconds(2900));
    EXPECT_NE(qobject_cast<SplashViewController*>(content()), nullptr);
    advance(std::chrono::milliseconds(200));
    auto* routing = qobject_cast<InitialViewController*>(content());
    ASSERT_NE(routing, nullptr);
    EXPECT_EQ(routing, app->routingScreen());
    EXPECT_EQ(routing->currentPage(), InitialViewController::Page::SignIn);
    EXPECT_TRUE(dialled.isEmpty());
}

TEST_F(StartupJourneyTest, SignedInTheChosenLocationIsDialledThreeSecondsAfterTheSdkComesUp) {
    signIn();
    askForAutoConnectToFrance();
    startAndHearTheVersionCheck();
    ASSERT_TRUE(sdkInitializedAt.has_value());
    advance(std::chrono::milliseconds(2900));
    EXPECT_TRUE(dialled.isEmpty());
    advance(std::chrono::milliseconds(200));
    ASSERT_EQ(dialled, QStringList{QStringLiteral("FR")});
    const qint64 after = sdkInitializedAt->msecsTo(dialledAt.front());
    EXPECT_GE(after, 3000);
    EXPECT_LE(after, 3100);
    advance(std::chrono::seconds(10));
    EXPECT_EQ(vpnStatus(), KeelVPNStatus::Connected);
    EXPECT_EQ(dialled.size(), 1);
}

TEST_F(StartupJourneyTest, SignedInTheMainPageFollowsTheSignInPagesLoadingPhase) {
    signIn();
    startAndHearTheVersionCheck();
    advance(std::chrono::milliseconds(3100));
    auto* routing = qobject_cast<InitialViewController*>(content());
    ASSERT_NE(routing, nullptr);
    // The sign-in page's loading phase runs first; the stored session is
    // resumed at its end and the window moves on by itself.
    EXPECT_EQ(routing->currentPage(), InitialViewController::Page::SignIn);
    EXPECT_TRUE(reachMainPage());
    EXPECT_TRUE(alerts->shown.empty()) << alerts->titles().join(QStringLiteral(", ")).toStdString();
}

TEST_F(StartupJourneyTest, AForcedUpdateBlocksTheAutoConnect) {
    offerForcedUpdate();
    signIn();
    askForAutoConnectToFrance();
    startAndHearTheVersionCheck();
    advance(std::chrono::seconds(10));
    EXPECT_TRUE(dialled.isEmpty()) << dialled.join(u' ').toStdString();
    EXPECT_NE(vpnStatus(), KeelVPNStatus::Connected);
    auto* routing = qobject_cast<InitialViewController*>(content());
    ASSERT_NE(routing, nullptr);
    EXPECT_EQ(routing->currentPage(), InitialViewController::Page::Update);
}

// The web engine starts with the first web page a user asks for: neither the
// start-up (signed out, the sign-in page up) nor the update page it leads
// to makes a web view, and the release notes then open in a window of their
// own, never in the main window.
TEST_F(StartupJourneyTest, NoWebViewIsMadeBeforeAPageIsAskedFor) {
    offerForcedUpdate();
    startAndHearTheVersionCheck();
    advance(std::chrono::seconds(4));
    auto* routing = qobject_cast<InitialViewController*>(content());
    ASSERT_NE(routing, nullptr);
    ASSERT_EQ(routing->currentPage(), InitialViewController::Page::Update);
    EXPECT_EQ(FakeWebView::made(), 0);
    EXPECT_EQ(app->mainWindow()->findChild<WebView*>(), nullptr);

    auto* update = app->mainWindow()->findChild<UpdateViewController*>();
    ASSERT_NE(update, nullptr);
    update->releaseNotesButton()->click();
    EXPECT_EQ(FakeWebView::made(), 1);
    ASSERT_NE(FakeWebView::last(), nullptr);
    EXPECT_NE(FakeWebView::last()->window(), app->mainWindow()->window());
    EXPECT_TRUE(FakeWebView::last()->window()->isVisible());
}

// A tunnel that is up when the SDK comes up (left from an earlier run) is
// taken down, and nothing connects over it in this launch.
TEST_F(StartupJourneyTest, ALeftoverTunnelIsDisconnectedAndNothingAutoConnects) {
    signIn();
    askForAutoConnectToFrance();
    // The earlier run: the SDK set up and a tunnel to Germany up.
    KeelManager::setSharedInstance(sdk);
    Keel earlier = Keel::makeDefault();
    earlier.setupKeel();
    KeelConnectRequest request;
    request.server = std::make_shared<KeelDataFetcher::Server>(
        QStringLiteral("DE"), QStringLiteral("Germany"), KeelDataFetcher::ServerType::Country, QStringLiteral("DE"));
    request.checkRunningConnection = false;
    earlier.connect(std::move(request));
    for (int i = 0; i < 100 && sdk->getCurrentVPNStatus() != KeelVPNStatus::Connected; ++i) {
        clock->advance(std::chrono::milliseconds(100));
    }
    ASSERT_EQ(sdk->getCurrentVPNStatus(), KeelVPNStatus::Connected);
    run(); // the earlier run heard that its SDK was ready
    dialled.clear();

    // This launch: its SDK comes up with the tunnel still up and says it is
    // ready, as the SDK of every new process does once the launch set it up
    // (the one manager of this test said so in the earlier run already).
    ASSERT_TRUE(start());
    ASSERT_TRUE(waitUntil([this] {
        run();
        return app->routingScreen() != nullptr;
    }));
    NotificationCenter::defaultCenter().post(QString::fromLatin1(Keel::SDKInitializedNotification));
    advance(std::chrono::seconds(15));
    EXPECT_EQ(vpnStatus(), KeelVPNStatus::Disconnected);
    EXPECT_TRUE(dialled.isEmpty()) << dialled.join(u' ').toStdString();
}

} // namespace
