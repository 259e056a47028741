// The status item's menu in the running application: connect, disconnect,
// the about page, the preferences and quit, chosen from the real menu; the
// item is there only while a user is signed in, and a signed-out user who
// closed the window gets it back by starting the program again.
#include "AppJourney.h"
#include "FakeStatusItem.h"
#include "PrivateSessionBusCheck.h"
#include "WaitUntil.h"

#include <AboutViewController.h>
#include <DashboardViewController.h>
#include <KeelVPNStatus.h>
#include <L10n.h>
#include <SingleInstance.h>
#include <StatusMenu.h>
#include <User.h>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

#include <thread>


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
        // The status item comes with the main content.
        ASSERT_TRUE(reachMainPage());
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

// Starts signed out: the items the application made, and which of them
// still exist.
class TraySignInJourneyTest : public AppJourney {
public:
    void SetUp() override {
        HV_REQUIRE_PRIVATE_SESSION_BUS(bus);
        makeStatusItem = [this] {
            auto* item = new FakeStatusItem;
            items.push_back(item);
            return item;
        };
        offerNoUpdate();
        ASSERT_TRUE(start());
        // The splash, then the sign-in page.
        advance(std::chrono::seconds(4));
        ASSERT_EQ(app->routingScreen()->currentPage(), InitialViewController::Page::SignIn);
    }

    int itemsShown() const {
        // What was let go goes when control is back in the event loop;
        // processEvents() alone keeps it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        int shown = 0;
        for (const QPointer<FakeStatusItem>& item : items)
            shown += item ? 1 : 0;
        return shown;
    }

    std::vector<QPointer<FakeStatusItem>> items;
};

TEST_F(TraySignInJourneyTest, TheStatusItemIsThereOnlyWhileAUserIsSignedIn) {
    // Signed out: no item, so no Connect, Profile or Logout to choose.
    EXPECT_TRUE(items.empty());
    EXPECT_EQ(app->statusMenu(), nullptr);

    // A sign-in makes it.
    signIn();
    advance(std::chrono::seconds(1));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(itemsShown(), 1);
    ASSERT_NE(app->statusMenu(), nullptr);
    items.front()->click(StatusItem::Click::Left);
    ASSERT_TRUE(items.front()->menu);
    EXPECT_EQ(items.front()->menu->actions().first()->text(), L10n::text("status.menu.connect"));

    // Signing out from its own menu drops it.
    bool chosen = false;
    for (QAction* action : items.front()->menu->actions()) {
        if (action->text() == QStringLiteral("Logout")) {
            action->trigger();
            chosen = true;
        }
    }
    ASSERT_TRUE(chosen);
    run();
    ASSERT_FALSE(alerts->shown.empty());
    alerts->last().respond(AlertDescription::FirstButton);
    advance(std::chrono::seconds(1));
    EXPECT_FALSE(User().loggedIn());
    EXPECT_EQ(itemsShown(), 0);
    EXPECT_EQ(app->statusMenu(), nullptr);

    // Signing in again makes a new one.
    signIn();
    advance(std::chrono::seconds(1));
    EXPECT_EQ(items.size(), 2u);
    EXPECT_EQ(itemsShown(), 1);
}

// No status item brings a signed-out user's closed window back: starting the
// program again does.
TEST_F(TraySignInJourneyTest, StartingAgainBringsBackTheClosedWindowOfASignedOutUser) {
    MainWindowController* window = app->mainWindow();
    EXPECT_FALSE(window->close());
    run();
    ASSERT_FALSE(window->isVisible());

    SingleInstance second(bus.connect(QStringLiteral("second-start")), QString::fromLatin1(AppId));
    std::optional<SingleInstance::Claim> claim;
    // The second start waits for the first one's answer, which the first
    // gives from its event loop: the second calls from a thread of its own.
    std::thread caller([&] { claim = second.claim(); });
    EXPECT_TRUE(waitUntil([&] {
        run();
        return window->isVisible();
    }));
    caller.join();
    EXPECT_EQ(claim, SingleInstance::Claim::AlreadyRunning);
    EXPECT_EQ(app->routingScreen()->currentPage(), InitialViewController::Page::SignIn);
    EXPECT_TRUE(items.empty());
}

} // namespace
