#include "StatusMenu.h"

#include "FakeStatusItem.h"

#include <KeelConnectionInfo.h>
#include <KeelNotifications.h>
#include <L10n.h>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

// The menu as the item shows it: real QMenus, actions triggered as a click
// on them would.
class StatusMenuTest : public ::testing::Test {
protected:
    StatusMenuModel::Environment environment() {
        StatusMenuModel::Environment env;
        env.vpnStatus = [this] { return status; };
        env.checkUserCanConnect = [] { return true; };
        env.recommendedServer = [] {
            return std::make_shared<KeelDataFetcherTypes::Server>(
                QStringLiteral("1"), QStringLiteral("Germany"), KeelDataFetcherTypes::ServerType::Country,
                QStringLiteral("de"));
        };
        env.connect = [this](KeelConnectRequest) { log << QStringLiteral("connect"); };
        env.disconnectVPN = [this] { log << QStringLiteral("disconnect"); };
        env.forgetConnectedState = [] {};
        env.showPreferences = [this] { log << QStringLiteral("preferences"); };
        env.showTab = [this](AppMainTab tab) { log << QStringLiteral("tab %1").arg(static_cast<int>(tab)); };
        env.quit = [this] { log << QStringLiteral("quit"); };
        env.openUrl = [this](const QUrl& url) { log << url.toString(); };
        env.website = QStringLiteral("https://www.harborline.test");
        env.center = &center;
        return env;
    }

    static QAction* find(QMenu* menu, const QString& title) {
        for (QAction* action : menu->actions()) {
            if (action->text() == title)
                return action;
        }
        return nullptr;
    }
    void choose(const QString& title) {
        ASSERT_TRUE(item.menu);
        QAction* action = find(item.menu, title);
        ASSERT_NE(action, nullptr) << title.toStdString();
        action->trigger();
        QCoreApplication::processEvents();
    }

    bool shows(const char* image) const {
        return item.image.pixmap(32).toImage() == StatusMenu::image(QString::fromLatin1(image)).pixmap(32).toImage();
    }

    NotificationCenter center;
    int status = 0;
    QStringList log;
    FakeStatusItem item;
};

TEST_F(StatusMenuTest, ALeftClickOpensAFreshMenuAndARightClickNothing) {
    StatusMenu menu(&item, environment());
    item.click(StatusItem::Click::Right);
    EXPECT_EQ(item.popUps, 0);

    item.click(StatusItem::Click::Left);
    ASSERT_EQ(item.popUps, 1);
    ASSERT_TRUE(item.menu);
    EXPECT_NE(find(item.menu, L10n::text("status.menu.connect")), nullptr);
    choose(L10n::text("status.menu.connect"));
    EXPECT_EQ(log, QStringList{"connect"});

    // Connected now: the next click's menu offers to disconnect.
    status = 3;
    item.click(StatusItem::Click::Left);
    EXPECT_EQ(item.popUps, 2);
    EXPECT_EQ(find(item.menu, L10n::text("status.menu.connect")), nullptr);
    choose(L10n::text("status.menu.disconnect"));
    choose(L10n::text("status.menu.preferences.app"));
    choose(L10n::text("status.menu.about.app"));
    choose(L10n::text("status.menu.quit.app"));
    EXPECT_EQ(log, (QStringList{"connect", "disconnect", "preferences",
                                QStringLiteral("tab %1").arg(static_cast<int>(AppMainTab::About)), "quit"}));
}

TEST_F(StatusMenuTest, TheHelpSubmenuOffersContactSupportAfterLiveChat) {
    StatusMenu menu(&item, environment());
    item.click(StatusItem::Click::Left);
    ASSERT_TRUE(item.menu);
    QAction* help = find(item.menu, L10n::text("status.menu.help.app"));
    ASSERT_NE(help, nullptr);
    ASSERT_NE(help->menu(), nullptr);
    QStringList titles;
    for (QAction* action : help->menu()->actions())
        titles << action->text();
    EXPECT_EQ(titles, (QStringList{"FAQ", "Live Chat", "Contact Support", "Support Ticket"}));

    find(help->menu(), QStringLiteral("Contact Support"))->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(log, QStringList{"https://www.harborline.test/"});
}

TEST_F(StatusMenuTest, TheItemsImageFollowsTheConnection) {
    status = 3;
    StatusMenu menu(&item, environment());
    EXPECT_TRUE(shows("StatusMenuConnected"));
    EXPECT_EQ(item.title, QStringLiteral("HarborlineVPN"));
    KeelConnectionInfo info;
    info.state = KeelConnectionState::Disconnected;
    center.post(QString::fromLatin1(KeelNotifications::VPNStateNotification), info);
    QCoreApplication::processEvents();
    EXPECT_TRUE(shows("StatusMenuDisconnected"));
    EXPECT_FALSE(shows("StatusMenuConnected"));
}

} // namespace
