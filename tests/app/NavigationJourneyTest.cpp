// Getting around the main window as a user does, with no status item: the
// menu button on whatever page shows, each entry of the side menu, the way
// back, and signing out from the profile page. Controls are found the way a
// screen reader finds them: shown, by their accessible name.
#include "AppJourney.h"
#include "PrivateSessionBusCheck.h"
#include "Screenshot.h"

#include <DashboardViewController.h>
#include <DemoAccounts.h>
#include <L10n.h>
#include <TabAppearance.h>
#include <User.h>

#include <QAbstractButton>

namespace {

class NavigationJourneyTest : public AppJourney {
public:
    void SetUp() override {
        HV_REQUIRE_PRIVATE_SESSION_BUS(bus);
        offerNoUpdate();
        // A user with a dedicated IP, so that its entry shows too; in the
        // test group whose first sign-in lands on the location list.
        User().setDedicatedIPDetail(
            DedicatedIPDetail{QStringLiteral("10.0.0.1"), QStringLiteral("us"), {DedicatedIPHost{}}});
        setTestGroup(DemoAccounts::VpnUsername, "GroupB");
    }

    // Signed in before the start: the main content once the sign-in page
    // has resumed the session.
    void startSignedIn() {
        signIn();
        ASSERT_TRUE(start());
        ASSERT_TRUE(reachMainPage());
        alerts->shown.clear();
    }

    DashboardViewController* container() const { return app->mainWindow()->findChild<DashboardViewController*>(); }

    QAbstractButton* shownButton(const QString& name) const {
        return AppJourney::shownButton(app->mainWindow(), name);
    }

    bool press(const QString& name) { return AppJourney::press(app->mainWindow(), name); }

    // The side menu's entry for `tab`, as it reads.
    static QString entry(AppMainTab tab) { return L10n::text(TabAppearance::titleKey(tab)); }

    void save(const QString& name) { Screenshot::save(*app->mainWindow(), QStringLiteral("navigation-") + name); }
};

TEST_F(NavigationJourneyTest, TheFirstSignInLandsOnTheLocationsWithTheMenuOneClickAway) {
    // The session resumed at start is this user's first sign-in here.
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    advance(std::chrono::seconds(1));
    ASSERT_EQ(container()->selectedTab(), AppMainTab::Locations);
    save(QStringLiteral("first-sign-in-landing"));

    ASSERT_TRUE(press(QStringLiteral("Menu"))) << "the landing page has no menu button";
    ASSERT_TRUE(container()->isSideMenuOpen());
    save(QStringLiteral("side-menu"));

    // Home from the menu goes home, whichever page was behind it.
    ASSERT_TRUE(press(entry(AppMainTab::Dashboard)));
    EXPECT_FALSE(container()->isSideMenuOpen());
    EXPECT_EQ(container()->selectedTab(), AppMainTab::Dashboard);
    EXPECT_NE(shownDashboard(), nullptr);
}

// Each entry of the side menu opens its own screen (not an empty slot); from
// there the menu is one click away again.
TEST_F(NavigationJourneyTest, EveryEntryOfTheSideMenuReachesItsScreenWithoutAStatusItem) {
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    ASSERT_EQ(app->statusMenu(), nullptr) << "this journey has no status item";
    const AppMainTab entries[] = {
        AppMainTab::Locations, AppMainTab::Dedicated,         AppMainTab::Support1,  AppMainTab::Profile,
        AppMainTab::ReferFriend, AppMainTab::SetupOtherDevices, AppMainTab::Prefences, AppMainTab::About,
        AppMainTab::Dashboard,
    };
    for (AppMainTab tab : entries) {
        SCOPED_TRACE(appMainTabName(tab).toStdString());
        ASSERT_TRUE(press(QStringLiteral("Menu")));
        ASSERT_TRUE(container()->isSideMenuOpen());
        ASSERT_TRUE(press(entry(tab))) << "the menu shows no entry " << entry(tab).toStdString();
        EXPECT_FALSE(container()->isSideMenuOpen());
        EXPECT_EQ(container()->selectedTab(), tab);
        EXPECT_TRUE(container()->hasScreen(tab)) << "the entry opens an empty page";
        EXPECT_NE(shownButton(QStringLiteral("Menu")), nullptr) << "no menu button on this page";
        save(QStringLiteral("page-") + appMainTabName(tab));
    }
}

TEST_F(NavigationJourneyTest, TheProfilePageSignsOutAndItsMenuLeadsBack) {
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    ASSERT_TRUE(press(QStringLiteral("Menu")));
    ASSERT_TRUE(press(entry(AppMainTab::Profile)));
    ASSERT_EQ(container()->selectedTab(), AppMainTab::Profile);

    // The way back: the menu, then Home.
    ASSERT_TRUE(press(QStringLiteral("Menu")));
    ASSERT_TRUE(press(entry(AppMainTab::Dashboard)));
    EXPECT_EQ(container()->selectedTab(), AppMainTab::Dashboard);

    ASSERT_TRUE(press(QStringLiteral("Menu")));
    ASSERT_TRUE(press(entry(AppMainTab::Profile)));
    ASSERT_TRUE(press(L10n::text("profile.logout")));
    // Signing out asks first; its buttons are named as they read.
    ASSERT_FALSE(alerts->shown.empty());
    AlertDescription& question = alerts->last();
    ASSERT_FALSE(question.buttons.isEmpty());
    question.respond(AlertDescription::FirstButton);
    advance(std::chrono::seconds(2));
    EXPECT_FALSE(User().loggedIn());
    EXPECT_EQ(app->routingScreen()->currentPage(), InitialViewController::Page::SignIn);
}

} // namespace
