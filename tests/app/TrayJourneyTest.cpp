// The status item's menu in the running application: connect, disconnect,
// the about page, the preferences and quit, chosen from the real menu.
#include "AppJourney.h"
#include "FakeStatusItem.h"
#include "PrivateSessionBusCheck.h"

#include <AboutViewController.h>
#include <DashboardViewController.h>
#include <KeelVPNStatus.h>
#include <L10n.h>
#include <StatusMenu.h>

#include <QAction>
#include <QMenu>


namespace {

class TrayJourneyTest : public AppJourney {
public:
    void SetUp() override {
        HV_REQUIRE_PRIVATE_SESSION_BUS(bus);
        makeStatusItem = [this] {
            item = new FakeStatusItem;
            return item.data();
        };
        // No newer version: the window shows the main content, not the
        // update page.
        backend().setLatestVersion(QStringLiteral("0.0.1"), QStringLiteral("https://harborline.test/notes"));
        signIn();
        ASSERT_TRUE(start());
        // The splash, the start-up model and the recommended location.
        advance(std::chrono::seconds(5));
        ASSERT_TRUE(item);
        alerts->shown.clear();
    }

    void TearDown() override {
        backend().setLatestVersion(QStringLiteral("3.5.0"), QStringLiteral("https://harborline.test/release-notes/mac"));
    }

    // Opens the menu from the item and chooses `title`.
    void choose(const QString& title) {
        item->click(StatusItem::Click::Left);
        ASSERT_TRUE(item->menu);
        QAction* chosen = nullptr;
        for (QAction* action : item->menu->actions()) {
            if (action->text() == title)
                chosen = action;
        }
        ASSERT_NE(chosen, nullptr) << title.toStdString();
        chosen->trigger();
        run();
    }

    QPointer<FakeStatusItem> item;
};

TEST_F(TrayJourneyTest, ConnectAndDisconnectFromTheMenuWithTheImageFollowing) {
    const QImage disconnected = StatusMenu::image(QStringLiteral("StatusMenuDisconnected")).pixmap(32).toImage();
    const QImage connected = StatusMenu::image(QStringLiteral("StatusMenuConnected")).pixmap(32).toImage();
    EXPECT_EQ(item->image.pixmap(32).toImage(), disconnected);

    choose(L10n::text("status.menu.connect"));
    advance(std::chrono::seconds(10));
    ASSERT_EQ(vpnStatus(), KeelVPNStatus::Connected);
    EXPECT_EQ(item->image.pixmap(32).toImage(), connected);

    choose(L10n::text("status.menu.disconnect"));
    advance(std::chrono::seconds(10));
    EXPECT_EQ(vpnStatus(), KeelVPNStatus::Disconnected);
    EXPECT_EQ(item->image.pixmap(32).toImage(), disconnected);
    EXPECT_TRUE(alerts->shown.empty()) << alerts->titles().join(QStringLiteral(", ")).toStdString();
}

TEST_F(TrayJourneyTest, AboutShowsTheAboutPageInTheMainWindow) {
    choose(L10n::text("status.menu.about.app"));
    advance(std::chrono::milliseconds(500));
    auto* about = app->mainWindow()->findChild<AboutViewController*>();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(app->mainWindow()->isVisible());
    // The screen container turns to the About page (the routing screen keeps
    // a signed-in user on its first slot until the sign-in screen lands).
    auto* container = app->mainWindow()->findChild<DashboardViewController*>();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->selectedTab(), AppMainTab::About);
    EXPECT_EQ(container->page(AppMainTab::About), about);
}

TEST_F(TrayJourneyTest, PreferencesAndQuitGoThroughTheApplication) {
    choose(L10n::text("status.menu.preferences.app"));
    EXPECT_TRUE(app->mainWindow()->isVisible());

    choose(L10n::text("status.menu.connect"));
    advance(std::chrono::seconds(10));
    ASSERT_EQ(vpnStatus(), KeelVPNStatus::Connected);
    // Quit asks first while connected, as every quit does.
    choose(L10n::text("status.menu.quit.app"));
    ASSERT_EQ(alerts->shown.size(), 1u);
    EXPECT_EQ(alerts->last().title, L10n::text("app.quit"));
    EXPECT_EQ(exits, 0);
}

TEST_F(TrayJourneyTest, CheckForUpdatesWhileConnectedOnlyWarns) {
    choose(L10n::text("status.menu.connect"));
    advance(std::chrono::seconds(10));
    ASSERT_EQ(vpnStatus(), KeelVPNStatus::Connected);
    backend().clearRequests();
    choose(L10n::text("status.menu.check.update"));
    run();
    EXPECT_EQ(alerts->titles(), QStringList{QStringLiteral("Warning")});
    EXPECT_TRUE(backend().requestsTo(QStringLiteral("/app/latest/version/mac")).isEmpty());
}

} // namespace
