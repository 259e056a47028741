#include "ScreenNotificationNames.h"
#include "ShellNavigation.h"
#include "TabBarModel.h"
#include "User.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// What "OpenViewController" carried, in order: the tab, or none without one.
struct OpenRecorder {
    explicit OpenRecorder(NotificationCenter& center)
        : observation(center.addObserver(QString::fromLatin1(ScreenNotificationNames::OpenViewController),
                                         [this](const Notification& n) { posts.push_back(ShellNavigation::tabOf(n)); })) {}
    std::vector<std::optional<AppMainTab>> posts;
    NotificationCenter::Observation observation;
};

class TabBarModelTest : public ::testing::Test {
protected:
    UserDefaults defaults;
    NotificationCenter center;
    OpenRecorder opened{center};
};

} // namespace

TEST(AppMainTabTest, RawValuesOutsideTheTabsGiveNone) {
    EXPECT_EQ(appMainTabFromRawValue(0), AppMainTab::Dashboard);
    EXPECT_EQ(appMainTabFromRawValue(8), AppMainTab::Tabs);
    EXPECT_EQ(appMainTabFromRawValue(9), AppMainTab::About);
    EXPECT_EQ(appMainTabFromRawValue(10), std::nullopt);
    EXPECT_EQ(appMainTabFromRawValue(-1), std::nullopt);
}

TEST_F(TabBarModelTest, AScreensRequestSelectsTheTabAndAsksForItsPage) {
    TabBarModel model(TabBarModel::Role::Embedded, defaults, center);
    EXPECT_EQ(model.selectedTab(), AppMainTab::Dashboard);
    EXPECT_TRUE(opened.posts.empty()) << "nothing is posted at start";

    ShellNavigation::show(AppMainTab::Profile, center);
    EXPECT_EQ(model.selectedTab(), AppMainTab::Profile);
    ASSERT_EQ(opened.posts.size(), 1u);
    EXPECT_EQ(opened.posts[0], AppMainTab::Profile);

    // The same tab again still asks again.
    ShellNavigation::show(AppMainTab::Profile, center);
    EXPECT_EQ(opened.posts.size(), 2u);

    // An object that is no tab is ignored.
    center.post(QString::fromLatin1(ScreenNotificationNames::AppShowController), 4);
    center.post(QString::fromLatin1(ScreenNotificationNames::AppShowController));
    EXPECT_EQ(opened.posts.size(), 2u);

    center.post(QString::fromLatin1(ScreenNotificationNames::OnCountryListFromDashboard));
    EXPECT_EQ(model.selectedTab(), AppMainTab::Locations);
    EXPECT_EQ(opened.posts.back(), AppMainTab::Locations);
}

TEST_F(TabBarModelTest, ATagOutsideTheTabsAsksWithoutATab) {
    TabBarModel model(TabBarModel::Role::Embedded, defaults, center);
    model.selectTag(12);
    ASSERT_EQ(opened.posts.size(), 1u);
    EXPECT_EQ(opened.posts[0], std::nullopt);
    EXPECT_EQ(model.selectedTag(), 12);
    EXPECT_EQ(model.selectedTab(), std::nullopt);
}

// The side menu only posts its own clicks: a request from a screen is
// answered once, by the embedded bar.
TEST_F(TabBarModelTest, TheSideMenuLeavesScreenRequestsToTheEmbeddedBar) {
    TabBarModel embedded(TabBarModel::Role::Embedded, defaults, center);
    TabBarModel menu(TabBarModel::Role::SideMenu, defaults, center);
    ShellNavigation::show(AppMainTab::About, center);
    EXPECT_EQ(opened.posts.size(), 1u);
    EXPECT_EQ(menu.selectedTab(), AppMainTab::Dashboard);

    menu.select(AppMainTab::Support1);
    EXPECT_EQ(opened.posts.back(), AppMainTab::Support1);

    menu.markSelected(AppMainTab::Locations);
    EXPECT_EQ(menu.selectedTab(), AppMainTab::Locations);
    EXPECT_EQ(opened.posts.size(), 2u) << "marking a selection asks for no page";
}

TEST_F(TabBarModelTest, ThePasswordManagerAddonUnlocksOnlyForAnActiveLockwrenSlug) {
    struct Case {
        const char* name;
        bool passwordManager;
        std::optional<bool> isB2C;
        QStringList slugs;
        bool hidden;
        bool locked;
    };
    const std::vector<Case> cases = {
        {"no add-ons", true, std::nullopt, {}, false, true},
        {"slug inside a longer one", true, std::nullopt, {"vpn-plus", "lockwren-premium"}, false, false},
        {"capital first letter", true, std::nullopt, {"Lockwren"}, false, true},
        {"not a consumer account", true, false, {"lockwren"}, false, true},
        {"password manager off", false, true, {"lockwren"}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserDefaults store;
        store.setBoolean(QStringLiteral("UserPreferences.passwordManager"), c.passwordManager);
        if (c.isB2C)
            store.setBoolean(QStringLiteral(".isB2C"), *c.isB2C);
        QList<ActiveAddon> addons;
        for (const QString& slug : c.slugs)
            addons.append(ActiveAddon{QStringLiteral("Add-on"), QStringLiteral("2030-01-01"), QStringLiteral("active"), slug});
        User(store).setActiveAddons(addons);

        TabBarModel model(TabBarModel::Role::Embedded, store, center);
        model.refresh();
        EXPECT_EQ(model.hideLockwrenAddon(), c.hidden);
        EXPECT_EQ(model.isLockwrenLocked(), c.locked);
    }
}

TEST_F(TabBarModelTest, ThePasswordManagerChangeRecomputesTheAddonOnly) {
    TabBarModel model(TabBarModel::Role::Embedded, defaults, center);
    model.refresh();
    EXPECT_TRUE(model.hideLockwrenAddon());
    defaults.setBoolean(QStringLiteral("UserPreferences.passwordManager"), true);
    User(defaults).setDedicatedIPDetail(DedicatedIPDetail{QStringLiteral("10.0.0.1"), QStringLiteral("us"),
                                                          {DedicatedIPHost{}}});
    center.post(QString::fromLatin1(User::PasswordManagerUpdateNotification));
    EXPECT_FALSE(model.hideLockwrenAddon());
    EXPECT_FALSE(model.dedicatedRowShown()) << "the dedicated-IP row waits for the next appearance";
}

TEST_F(TabBarModelTest, TheDedicatedRowShowsOnlyForAnAddressWithHosts) {
    struct Case {
        const char* name;
        std::optional<DedicatedIPDetail> detail;
        bool shown;
    };
    const std::vector<Case> cases = {
        {"none stored", std::nullopt, false},
        {"empty address", DedicatedIPDetail{QString(), QStringLiteral("us"), {DedicatedIPHost{}}}, false},
        {"no hosts", DedicatedIPDetail{QStringLiteral("10.0.0.1"), QStringLiteral("us"), {}}, false},
        {"address and host", DedicatedIPDetail{QStringLiteral("10.0.0.1"), QStringLiteral("us"), {DedicatedIPHost{}}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserDefaults store;
        User(store).setDedicatedIPDetail(c.detail);
        TabBarModel model(TabBarModel::Role::Embedded, store, center);
        model.refresh();
        EXPECT_EQ(model.dedicatedRowShown(), c.shown);
    }
    UserDefaults undecodable;
    undecodable.setString(QStringLiteral("UserPreferences.dedicatedIPDetail"), QStringLiteral("{not json"));
    TabBarModel model(TabBarModel::Role::Embedded, undecodable, center);
    model.refresh();
    EXPECT_FALSE(model.dedicatedRowShown());
}

TEST_F(TabBarModelTest, TheUnreadCountFollowsItsNotifications) {
    TabBarModel model(TabBarModel::Role::Embedded, defaults, center);
    EXPECT_EQ(model.unreadCount(), 0);
    User(defaults).setUnreadNotificationCount(3);
    center.post(QString::fromLatin1(ScreenNotificationNames::UpdateUnreadCountNotification));
    EXPECT_EQ(model.unreadCount(), 3);
    User(defaults).setUnreadNotificationCount(0);
    center.post(QString::fromLatin1(User::LoggedInChangedNotification), false);
    EXPECT_EQ(model.unreadCount(), 0);
}
