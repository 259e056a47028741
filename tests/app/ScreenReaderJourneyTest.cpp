// The controls a person drives without sight, found as a screen reader
// finds them (shown, by accessible name) and pressed: the sign-in page, the
// dashboard's connect button and details, the notifications entry, the
// preferences window's panes.
#include "AppJourney.h"
#include "PrivateSessionBusCheck.h"

#include <DemoAccounts.h>
#include <KeelVPNStatus.h>
#include <L10n.h>
#include <NotificationsController.h>
#include <PreferencesViewController.h>
#include <PreferencesWindowController.h>
#include <PreferencesWiring.h>

#include <QAbstractButton>

namespace {

class ScreenReaderJourneyTest : public AppJourney {
public:
    void SetUp() override {
        HV_REQUIRE_PRIVATE_SESSION_BUS(bus);
        offerNoUpdate();
    }

    bool pressInWindow(const QString& name) { return press(app->mainWindow(), name); }
};

TEST_F(ScreenReaderJourneyTest, TheSignInPageAndItsCarouselAreNamed) {
    ASSERT_TRUE(start());
    // The splash, then the sign-in page's own loading phase.
    advance(std::chrono::seconds(7));
    EXPECT_EQ(accessibleName(app->mainWindow()), QStringLiteral("HarborlineVPN"));
    for (const QString& name : {L10n::text("signin.button"), L10n::text("signin.create.account")})
        EXPECT_NE(shownButton(app->mainWindow(), name), nullptr) << name.toStdString();

    // The carousel's arrows say where they go; the first page has no way back.
    EXPECT_EQ(shownButton(app->mainWindow(), QStringLiteral("Previous")), nullptr);
    ASSERT_TRUE(pressInWindow(QStringLiteral("Next")));
    EXPECT_NE(shownButton(app->mainWindow(), QStringLiteral("Previous")), nullptr);
}

TEST_F(ScreenReaderJourneyTest, TheConnectButtonSaysWhatItDoesAndTheDetailsAndNotificationsAreNamed) {
    // In the test group whose first sign-in lands on the dashboard.
    setTestGroup(DemoAccounts::VpnUsername, "GroupA");
    signIn();
    ASSERT_TRUE(start());
    ASSERT_TRUE(reachMainPage());
    ASSERT_TRUE(waitForDashboard());
    // The recommended location the first click dials is stored by then.
    advance(std::chrono::seconds(3));
    alerts->shown.clear();

    ASSERT_TRUE(pressInWindow(QStringLiteral("Connect")));
    // With none stored yet the first click only fetched the location.
    if (vpnStatus() == KeelVPNStatus::Disconnected) {
        ASSERT_TRUE(pressInWindow(QStringLiteral("Connect")));
    }
    advance(std::chrono::seconds(10));
    ASSERT_EQ(vpnStatus(), KeelVPNStatus::Connected)
        << alerts->titles().join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(shownButton(app->mainWindow(), QStringLiteral("Connect")), nullptr);
    EXPECT_NE(shownButton(app->mainWindow(), L10n::text("connection.details.title")), nullptr);

    ASSERT_TRUE(pressInWindow(QStringLiteral("Disconnect")));
    advance(std::chrono::seconds(10));
    EXPECT_EQ(vpnStatus(), KeelVPNStatus::Disconnected);
    EXPECT_NE(shownButton(app->mainWindow(), QStringLiteral("Connect")), nullptr);

    ASSERT_TRUE(pressInWindow(QStringLiteral("Notifications")));
    auto* notifications = app->mainWindow()->findChild<NotificationsController*>();
    ASSERT_NE(notifications, nullptr);
    EXPECT_TRUE(notifications->isVisible());
}

TEST_F(ScreenReaderJourneyTest, ThePreferencesWindowAndEachOfItsPanesAreNamed) {
    signIn();
    ASSERT_TRUE(start());
    ASSERT_TRUE(reachMainPage());
    app->showPreferences();
    run();
    PreferencesWindowController* window = app->preferences()->window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(accessibleName(window), L10n::text("preferences.window.title"));
    for (PreferencesModel::Tab pane : {PreferencesModel::Protocol, PreferencesModel::Advanced,
                                       PreferencesModel::Languages, PreferencesModel::General}) {
        const QString name = L10n::text(PreferencesModel::titleKey(pane));
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(press(window, name));
        EXPECT_EQ(window->preferences()->model().currentTab(), pane);
    }
}

} // namespace
