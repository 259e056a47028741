// What the window shows after a sign-out and the next sign-in, and after a
// request for the dashboard: the page a sign-in selects on its first screen
// (the dashboard itself, the country list), never the notification centre
// or a city list the last session left open; while the same user stays
// signed in, another tab keeps its place.
#include "AppJourney.h"
#include "PrivateSessionBusCheck.h"
#include "WaitUntil.h"

#include <AlertEnvironment.h>
#include <ConnectionStateViewController.h>
#include <DashboardViewController.h>
#include <ExploreTabViewController.h>
#include <L10n.h>
#include <NotificationsController.h>
#include <TabAppearance.h>
#include <TabButton.h>
#include <TabsViewController.h>
#include <User.h>

namespace {

// Where the first session leaves the window.
enum class LeftOn { Notifications, Cities };
// What happens next.
enum class Then { SameUserSignsIn, OtherUserInGroupASignsIn, OtherUserInGroupBSignsIn, HomeFromTheMenu, LocationsFromTheMenu };
enum class LocationsScreen { Countries, Cities };

struct PagesCase {
    const char* name;
    LeftOn leftOn;
    Then then;
    AppMainTab shownTab;
    // Where the Locations tab opens (the dashboard always on itself).
    LocationsScreen locations;
};

void PrintTo(const PagesCase& c, std::ostream* os) {
    *os << c.name;
}

class SessionPagesJourneyTest : public AppJourney, public ::testing::WithParamInterface<PagesCase> {
public:
    void SetUp() override {
        HV_REQUIRE_PRIVATE_SESSION_BUS(bus);
        offerNoUpdate();
        // The first user's first sign-in lands on the dashboard.
        setTestGroup(DemoAccounts::VpnUsername, "GroupA");
        signIn();
        ASSERT_TRUE(start());
        ASSERT_TRUE(reachMainPage());
        ASSERT_TRUE(waitForDashboard());
        alerts->shown.clear();
    }

    DashboardViewController* container() const { return app->mainWindow()->findChild<DashboardViewController*>(); }
    ConnectionStateViewController* dashboardPage() const {
        return qobject_cast<ConnectionStateViewController*>(container()->page(AppMainTab::Dashboard));
    }
    ExploreTabViewController* locationsPage() const {
        return qobject_cast<ExploreTabViewController*>(container()->page(AppMainTab::Locations));
    }

    bool press(const QString& name) { return AppJourney::press(app->mainWindow(), name); }
    // The side menu's entry (the dashboard has a "Locations" button of its
    // own under the menu).
    bool pressMenuEntry(AppMainTab tab) {
        if (!press(QStringLiteral("Menu")) || !container()->sideMenu())
            return false;
        TabButton* entry = container()->sideMenu()->button(tab);
        EXPECT_EQ(accessibleName(entry), L10n::text(TabAppearance::titleKey(tab)));
        entry->click();
        advance(std::chrono::milliseconds(600));
        return true;
    }

    void leaveOnNotifications() {
        ASSERT_TRUE(press(QStringLiteral("Notifications")));
        ASSERT_TRUE(dashboardPage()->notificationsPage()->isVisible());
    }

    void leaveOnCities() {
        ASSERT_TRUE(pressMenuEntry(AppMainTab::Locations));
        ExploreTabViewController* locations = locationsPage();
        ASSERT_NE(locations, nullptr);
        ExploreTabViewController::ServerPtr country;
        ASSERT_TRUE(waitUntil([&] {
            run();
            for (const auto& row : locations->countries()->model().countriesContent()) {
                if (row->servers && !row->servers->isEmpty())
                    country = row;
            }
            return country != nullptr;
        })) << "no country with cities in the list";
        // As the row's arrow opens them.
        emit locations->countries()->showCities(country);
        run();
        ASSERT_TRUE(locations->cities()->isVisible());
    }

    void signOut() {
        AlertEnvironment::shared().signOut();
        advance(std::chrono::seconds(2));
        ASSERT_FALSE(User().loggedIn());
        ASSERT_EQ(app->routingScreen()->currentPage(), InitialViewController::Page::SignIn);
    }

    void signInAgain(const Account& account) {
        signIn(account);
        ASSERT_TRUE(waitUntil([this] {
            advance(std::chrono::milliseconds(200));
            return app->routingScreen()->currentPage() == InitialViewController::Page::Main;
        })) << "the main page never came back";
        advance(std::chrono::seconds(1));
    }
};

TEST_P(SessionPagesJourneyTest, TheWindowOpensOnTheFirstScreenOfThePageItShows) {
    const PagesCase& c = GetParam();
    if (c.leftOn == LeftOn::Notifications)
        ASSERT_NO_FATAL_FAILURE(leaveOnNotifications());
    else
        ASSERT_NO_FATAL_FAILURE(leaveOnCities());

    switch (c.then) {
    case Then::SameUserSignsIn:
        ASSERT_NO_FATAL_FAILURE(signOut());
        ASSERT_NO_FATAL_FAILURE(signInAgain(Account()));
        break;
    case Then::OtherUserInGroupASignsIn:
    case Then::OtherUserInGroupBSignsIn:
        ASSERT_NO_FATAL_FAILURE(signOut());
        setTestGroup(multiAccount().vpnUsername, c.then == Then::OtherUserInGroupBSignsIn ? "GroupB" : "GroupA");
        ASSERT_NO_FATAL_FAILURE(signInAgain(multiAccount()));
        break;
    case Then::HomeFromTheMenu:
        ASSERT_TRUE(pressMenuEntry(AppMainTab::Dashboard));
        break;
    case Then::LocationsFromTheMenu:
        ASSERT_TRUE(pressMenuEntry(AppMainTab::Dashboard));
        ASSERT_TRUE(pressMenuEntry(AppMainTab::Locations));
        break;
    }

    EXPECT_FALSE(container()->isSideMenuOpen());
    EXPECT_EQ(container()->selectedTab(), c.shownTab) << appMainTabName(container()->selectedTab()).toStdString();
    EXPECT_EQ(dashboardPage()->currentWidget(), dashboardPage()->content()) << "the dashboard opens on another screen";
    EXPECT_EQ(locationsPage()->currentWidget() == locationsPage()->cities(), c.locations == LocationsScreen::Cities)
        << "the Locations tab opens on the wrong list";
    if (c.shownTab == AppMainTab::Dashboard) {
        EXPECT_NE(shownDashboard(), nullptr);
        EXPECT_FALSE(dashboardPage()->notificationsPage()->isVisible());
    } else {
        const bool citiesShown = c.locations == LocationsScreen::Cities;
        EXPECT_EQ(locationsPage()->cities()->isVisible(), citiesShown);
        EXPECT_EQ(locationsPage()->countries()->isVisible(), !citiesShown);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Journeys, SessionPagesJourneyTest,
    ::testing::Values(
        PagesCase{"SignOutFromNotificationsThenTheSameUser", LeftOn::Notifications, Then::SameUserSignsIn,
                  AppMainTab::Dashboard, LocationsScreen::Countries},
        PagesCase{"SignOutFromCitiesThenTheSameUser", LeftOn::Cities, Then::SameUserSignsIn, AppMainTab::Dashboard,
                  LocationsScreen::Countries},
        PagesCase{"SignOutFromNotificationsThenAnotherUserOfGroupB", LeftOn::Notifications,
                  Then::OtherUserInGroupBSignsIn, AppMainTab::Locations, LocationsScreen::Countries},
        PagesCase{"SignOutFromCitiesThenAnotherUserOfGroupB", LeftOn::Cities, Then::OtherUserInGroupBSignsIn,
                  AppMainTab::Locations, LocationsScreen::Countries},
        PagesCase{"SignOutFromNotificationsThenAnotherUserOfGroupA", LeftOn::Notifications,
                  Then::OtherUserInGroupASignsIn, AppMainTab::Dashboard, LocationsScreen::Countries},
        PagesCase{"SignOutFromCitiesThenAnotherUserOfGroupA", LeftOn::Cities, Then::OtherUserInGroupASignsIn,
                  AppMainTab::Dashboard, LocationsScreen::Countries},
        PagesCase{"HomeFromTheMenuOverNotifications", LeftOn::Notifications, Then::HomeFromTheMenu,
                  AppMainTab::Dashboard, LocationsScreen::Countries},
        // Signed in all along, a tab keeps its place.
        PagesCase{"LocationsFromTheMenuStillShowTheCities", LeftOn::Cities, Then::LocationsFromTheMenu,
                  AppMainTab::Locations, LocationsScreen::Cities}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
