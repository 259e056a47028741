#include "AppMainViewController.h"
#include "BaseViewController.h"
#include "DashboardViewController.h"
#include "EmptyPage.h"
#include "MainWindowController.h"
#include "MainWindowSize.h"
#include "ManualClock.h"
#include "PVButton.h"
#include "ScreenNotificationNames.h"
#include "Screenshot.h"
#include "ShellNavigation.h"
#include "SideMenuShade.h"
#include "TabButton.h"
#include "TabsViewController.h"
#include "User.h"
#include "WidgetOpacity.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {

QWidget* labelPage(const QString& text) {
    auto* page = new QLabel(text);
    page->setObjectName(text);
    return page;
}

// The program's pages for two tabs; every other slot stays empty.
ShellPages somePages() {
    ShellPages pages;
    pages.setTabPage(AppMainTab::Dashboard, [] { return labelPage(QStringLiteral("dashboardPage")); });
    pages.setTabPage(AppMainTab::Locations, [] { return labelPage(QStringLiteral("locationsPage")); });
    return pages;
}

void clickAt(QWidget& widget, QPoint at) {
    QMouseEvent press(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(&widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget.mapToGlobal(at), Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(&widget, &release);
}

AppMainEnvironment quietEnvironment() {
    AppMainEnvironment environment;
    environment.activateExtension = [](const QString&) {};
    return environment;
}

class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest() {
        UserDefaults::standard().setBoolean(QStringLiteral("UserPreferences.isUserNotMigratedToEmail"), false);
    }
    ~MainWindowTest() override { QApplication::setPalette(QPalette()); }

    void settle() { clock.advance(1s); }

    NotificationCenter center;
    ManualClock clock;
};

} // namespace

// A screen asks for a tab: the bar selects its button, the container
// cross-fades to its page.
TEST_F(MainWindowTest, AScreensRequestSelectsTheButtonAndShowsThePage) {
    AppMainViewController root(somePages(), quietEnvironment(), nullptr, center, clock);
    root.show();
    DashboardViewController* container = root.dashboardController();
    EXPECT_EQ(container->selectedTab(), AppMainTab::Dashboard);
    EXPECT_TRUE(container->page(AppMainTab::Dashboard)->isVisible());
    EXPECT_TRUE(root.tabsController()->button(AppMainTab::Dashboard)->selected());

    ShellNavigation::show(AppMainTab::Locations, center);
    EXPECT_TRUE(root.tabsController()->button(AppMainTab::Locations)->selected());
    EXPECT_FALSE(root.tabsController()->button(AppMainTab::Dashboard)->selected());
    EXPECT_TRUE(container->isTransitioning());
    clock.advance(DashboardViewController::CrossFadeDuration / 2);
    EXPECT_GT(WidgetOpacity::of(*container->page(AppMainTab::Locations)), 0.0);
    EXPECT_LT(WidgetOpacity::of(*container->page(AppMainTab::Locations)), 1.0);
    settle();
    EXPECT_EQ(container->selectedTab(), AppMainTab::Locations);
    EXPECT_EQ(container->page(AppMainTab::Locations)->objectName(), QStringLiteral("locationsPage"));
    EXPECT_TRUE(container->page(AppMainTab::Locations)->isVisible());
    EXPECT_FALSE(container->page(AppMainTab::Dashboard)->isVisible());

    // A slot the program did not fill shows the empty page.
    ShellNavigation::show(AppMainTab::About, center);
    settle();
    auto* empty = qobject_cast<EmptyPage*>(container->page(AppMainTab::About));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_FALSE(container->hasScreen(AppMainTab::About));
    EXPECT_TRUE(container->hasScreen(AppMainTab::Locations));
}

TEST_F(MainWindowTest, TheMenuRequestOpensTheSideMenuOnceAndTheShadeClosesIt) {
    AppMainViewController root(somePages(), quietEnvironment(), nullptr, center, clock);
    root.show();
    DashboardViewController* container = root.dashboardController();

    // From the menu button over an empty page.
    ShellNavigation::show(AppMainTab::About, center);
    settle();
    ASSERT_NE(qobject_cast<EmptyPage*>(container->page(AppMainTab::About)), nullptr);
    container->menuButton()->click();
    TabsViewController* menu = container->sideMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_LT(menu->x(), 0) << "slides in from the left edge";
    settle();
    EXPECT_EQ(menu->geometry(), QRect(0, 0, 300, 600)) << "three quarters of the container";
    EXPECT_NEAR(WidgetOpacity::of(*container->blurView()), DashboardViewController::ShadeOpacity, 0.01);
    EXPECT_TRUE(menu->button(AppMainTab::About)->selected()) << "the menu shows the screen behind it";
    EXPECT_FALSE(menu->button(AppMainTab::Tabs)->isVisible()) << "the menu is the menu";

    // A second request keeps the one menu.
    center.post(QString::fromLatin1(ScreenNotificationNames::OpenViewController), AppMainTab::Tabs);
    EXPECT_EQ(container->sideMenu(), menu);
    EXPECT_EQ(container->findChildren<TabsViewController*>(QStringLiteral("sideMenu")).size(), 1);

    clickAt(*container->blurView(), QPoint(380, 300));
    EXPECT_FALSE(container->isSideMenuOpen());
    settle();
    EXPECT_TRUE(container->findChildren<TabsViewController*>(QStringLiteral("sideMenu")).isEmpty());
    EXPECT_TRUE(container->findChildren<SideMenuShade*>().isEmpty());
    EXPECT_EQ(container->selectedTab(), AppMainTab::About);
}

TEST_F(MainWindowTest, WithTheMenuOpenTheDashboardOnlyClosesItAndAnotherScreenAlsoSwitches) {
    AppMainViewController root(somePages(), quietEnvironment(), nullptr, center, clock);
    root.show();
    DashboardViewController* container = root.dashboardController();
    int shown = 0;
    QObject::connect(container, &DashboardViewController::pageShown, [&] { ++shown; });

    ShellNavigation::show(AppMainTab::Tabs, center);
    settle();
    ASSERT_TRUE(container->isSideMenuOpen());
    container->sideMenu()->button(AppMainTab::Dashboard)->click();
    settle();
    EXPECT_FALSE(container->isSideMenuOpen());
    EXPECT_EQ(shown, 0) << "the page does not change";

    ShellNavigation::show(AppMainTab::Tabs, center);
    settle();
    container->sideMenu()->button(AppMainTab::Locations)->click();
    EXPECT_FALSE(container->isSideMenuOpen());
    EXPECT_TRUE(container->isTransitioning()) << "the menu slides out while the page fades in";
    settle();
    EXPECT_EQ(container->selectedTab(), AppMainTab::Locations);
    EXPECT_TRUE(root.tabsController()->button(AppMainTab::Locations)->selected())
        << "the bar follows a page the menu asked for";

    // With the menu closed, the page that shows is switched to again.
    ShellNavigation::show(AppMainTab::Locations, center);
    settle();
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(container->selectedTab(), AppMainTab::Locations);
}

// The side menu is the window's only tab bar: its Home entry over another
// page must lead home, not only close the menu.
TEST_F(MainWindowTest, HomeFromTheMenuOverAnotherPageGoesHome) {
    AppMainViewController root(somePages(), quietEnvironment(), nullptr, center, clock);
    root.show();
    DashboardViewController* container = root.dashboardController();
    ShellNavigation::show(AppMainTab::Locations, center);
    settle();
    container->menuButton()->click();
    settle();
    ASSERT_TRUE(container->isSideMenuOpen());
    container->sideMenu()->button(AppMainTab::Dashboard)->click();
    EXPECT_FALSE(container->isSideMenuOpen());
    settle();
    EXPECT_EQ(container->selectedTab(), AppMainTab::Dashboard);
    EXPECT_TRUE(container->page(AppMainTab::Dashboard)->isVisible());
    EXPECT_TRUE(root.tabsController()->button(AppMainTab::Dashboard)->selected());
}

// Whatever page shows, the menu button is on top of it, clickable, named
// for screen readers, and the page lays its content out below it.
TEST_F(MainWindowTest, EveryPageHasTheMenuButtonOneClickAway) {
    // A screen whose content fills the whole of what it is given: nothing of
    // it may lie under the menu button.
    const auto fullPage = [](const QString& name) {
        auto* page = new QWidget;
        page->setObjectName(name);
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* button = new QPushButton(name, page);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(button);
        return page;
    };
    ShellPages pages;
    pages.setTabPage(AppMainTab::Locations, [&] { return fullPage(QStringLiteral("locationsPage")); });
    pages.setTabPage(AppMainTab::Profile, [&] { return fullPage(QStringLiteral("profilePage")); });
    // A frame, whose style sets its contents margins again when it is shown.
    pages.setTabPage(AppMainTab::Support1, [&] {
        auto* stacked = new QStackedWidget;
        stacked->addWidget(fullPage(QStringLiteral("supportPage")));
        return stacked;
    });
    AppMainViewController root(pages, quietEnvironment(), nullptr, center, clock);
    root.show();
    DashboardViewController* container = root.dashboardController();
    PVButton* menuButton = container->menuButton();
    ASSERT_NE(menuButton, nullptr);
    EXPECT_EQ(menuButton->accessibleName(), QStringLiteral("Menu"));

    for (int raw = 0; raw < AppMainTabCount; ++raw) {
        const AppMainTab tab = AppMainTab(raw);
        if (tab == AppMainTab::Tabs)
            continue;
        SCOPED_TRACE(appMainTabName(tab).toStdString());
        ShellNavigation::show(tab, center);
        settle();
        ASSERT_EQ(container->selectedTab(), tab);
        QWidget* page = container->page(tab);
        EXPECT_TRUE(menuButton->isVisible());
        const QPoint centre = menuButton->geometry().center();
        EXPECT_EQ(container->childAt(centre), menuButton) << "the button is on top of the page";
        for (QWidget* child : page->findChildren<QWidget*>()) {
            if (!child->isVisible())
                continue;
            EXPECT_FALSE(QRect(child->mapTo(container, QPoint(0, 0)), child->size()).intersects(menuButton->geometry()))
                << child->objectName().toStdString() << " lies under the menu button";
        }

        menuButton->click();
        settle();
        ASSERT_TRUE(container->isSideMenuOpen());
        EXPECT_TRUE(container->sideMenu()->button(tab)->selected());
        clickAt(*container->blurView(), QPoint(380, 300));
        settle();
        EXPECT_FALSE(container->isSideMenuOpen());
        EXPECT_EQ(container->selectedTab(), tab);
    }
}

// Showing the container again must not observe the page requests again:
// each observer would switch once more.
TEST_F(MainWindowTest, TheContainerObservesPageRequestsOnceWhateverItsAppearances) {
    DashboardViewController container(somePages(), nullptr, center, clock);
    container.resize(mainWindowSize());
    const QString name = QString::fromLatin1(ScreenNotificationNames::OpenViewController);
    for (int i = 0; i < 3; ++i) {
        container.show();
        container.hide();
    }
    container.show();
    EXPECT_EQ(center.observerCount(name), 1);
    int shown = 0;
    QObject::connect(&container, &DashboardViewController::pageShown, [&] { ++shown; });
    center.post(name, AppMainTab::Locations);
    settle();
    EXPECT_EQ(shown, 1);

    // A request without a tab is ignored.
    center.post(name);
    settle();
    EXPECT_EQ(shown, 1);
}

TEST_F(MainWindowTest, APageHandedToASlotReplacesTheEmptyPage) {
    DashboardViewController container(ShellPages(), nullptr, center, clock);
    container.resize(mainWindowSize());
    container.show();
    QPointer<QWidget> empty = container.page(AppMainTab::Dashboard);
    EXPECT_NE(qobject_cast<EmptyPage*>(empty.data()), nullptr);
    container.setPage(AppMainTab::Dashboard, labelPage(QStringLiteral("late")));
    EXPECT_TRUE(empty.isNull()) << "the page it replaces goes away";
    EXPECT_TRUE(container.page(AppMainTab::Dashboard)->isVisible());
    EXPECT_EQ(container.page(AppMainTab::Dashboard)->geometry(), QRect(QPoint(0, 0), mainWindowSize()));
    container.setPage(AppMainTab::Dashboard, nullptr);
    EXPECT_NE(qobject_cast<EmptyPage*>(container.page(AppMainTab::Dashboard)), nullptr);
}

TEST_F(MainWindowTest, ClosingTheWindowHidesItAndItsPlaceIsKept) {
    UserDefaults defaults;
    {
        MainWindowController window(nullptr, defaults);
        window.setContent(labelPage(QStringLiteral("content")));
        window.show();
        EXPECT_EQ(window.size(), mainWindowSize());
        EXPECT_EQ(window.windowTitle(), QStringLiteral("HarborlineVPN"));
        window.move(40, 50);
        EXPECT_FALSE(window.close()) << "the window never closes";
        EXPECT_FALSE(window.isVisible());
        EXPECT_NE(window.findChild<QLabel*>(QStringLiteral("content")), nullptr);
        window.present();
        EXPECT_TRUE(window.isVisible());
        window.hide();
    }
    EXPECT_TRUE(defaults.string(QString::fromLatin1(MainWindowController::FrameAutosaveKey)).has_value());
    MainWindowController again(nullptr, defaults);
    EXPECT_EQ(again.pos(), QPoint(40, 50));

    // A place on no screen any more is not restored.
    defaults.setString(QString::fromLatin1(MainWindowController::FrameAutosaveKey), QStringLiteral("-90000 -90000"));
    MainWindowController offScreen(nullptr, defaults);
    EXPECT_NE(offScreen.pos(), QPoint(-90000, -90000));
}

TEST_F(MainWindowTest, ScreenshotsOfTheMainWindowWithItsTabBar) {
    User(UserDefaults::standard()).setDedicatedIPDetail(
        DedicatedIPDetail{QStringLiteral("10.0.0.1"), QStringLiteral("us"), {DedicatedIPHost{}}});
    User(UserDefaults::standard()).setUnreadNotificationCount(2);
    for (bool dark : {false, true}) {
        if (dark) {
            QPalette palette;
            palette.setColor(QPalette::Window, QColor(0x1B, 0x1B, 0x20));
            palette.setColor(QPalette::WindowText, QColor(0xF1, 0xF1, 0xF5));
            palette.setColor(QPalette::Base, QColor(0x24, 0x24, 0x2B));
            palette.setColor(QPalette::Text, QColor(0xF1, 0xF1, 0xF5));
            palette.setColor(QPalette::ButtonText, QColor(0xF1, 0xF1, 0xF5));
            QApplication::setPalette(palette);
        }
        UserDefaults windowPlace;
        MainWindowController window(nullptr, windowPlace);
        auto* root = new AppMainViewController(ShellPages(), quietEnvironment(), nullptr, center, clock);
        window.setContent(root);
        window.show();
        ShellNavigation::show(AppMainTab::Profile, center);
        settle();
        Screenshot::save(window, dark ? QStringLiteral("shell-main-window-dark") : QStringLiteral("shell-main-window-light"));
        ShellNavigation::show(AppMainTab::Tabs, center);
        settle();
        EXPECT_TRUE(root->dashboardController()->sideMenu()->button(AppMainTab::Dedicated)->isVisible());
        Screenshot::save(window, dark ? QStringLiteral("shell-main-window-menu-dark")
                                      : QStringLiteral("shell-main-window-menu-light"));
        window.hide();
    }
}

namespace {

class KeptAlerts final : public AlertPresenting {
public:
    void present(AlertDescription description) override { titles.append(description.title); }
    void dismissAttached() override {}
    void dismissAttachedTo(QWidget*) override {}
    QStringList titles;
};

} // namespace

TEST_F(MainWindowTest, AScreensMenuAndBackActionsAskTheTabBar) {
    BaseViewController screen(nullptr, center);
    std::vector<std::optional<AppMainTab>> asked;
    auto observation = center.addObserver(QString::fromLatin1(ScreenNotificationNames::AppShowController),
                                          [&](const Notification& n) { asked.push_back(ShellNavigation::tabOf(n)); });
    screen.showMenu();
    screen.back();
    screen.back();
    EXPECT_EQ(asked, (std::vector<std::optional<AppMainTab>>{AppMainTab::Tabs, AppMainTab::Dashboard,
                                                             AppMainTab::Dashboard}));
}

// Only an active account connects; every refusal shows why.
TEST_F(MainWindowTest, TheAccountCheckOfAScreenRefusesWithAnAlert) {
    BaseViewController screen(nullptr, center);
    auto alerts = std::make_shared<KeptAlerts>();
    screen.setAlertPresenter(alerts);
    UserDefaults& defaults = UserDefaults::standard();
    defaults.setString(QString::fromLatin1(User::VpnUsernameKey), QStringLiteral("vpn-user"));
    for (const char* status : {"active", "paid", "expired"}) {
        SCOPED_TRACE(status);
        alerts->titles.clear();
        defaults.setString(QStringLiteral("UserPreferences.status"), QString::fromLatin1(status));
        const bool allowed = screen.checkUserCanConnect();
        EXPECT_EQ(allowed, QLatin1String(status) == QLatin1String("active"));
        EXPECT_EQ(alerts->titles.size(), allowed ? 0 : 1);
        EXPECT_EQ(screen.isAccountExpired(), QLatin1String(status) == QLatin1String("expired"));
    }
    defaults.remove(QString::fromLatin1(User::VpnUsernameKey));
    defaults.remove(QStringLiteral("UserPreferences.status"));
}
