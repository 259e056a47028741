#include "StatusMenuModel.h"

#include <KeelConnectionInfo.h>
#include <KeelNotifications.h>
#include <L10n.h>
#include <ScreenNotificationNames.h>

#include <QCoreApplication>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Action = StatusMenuModel::Action;
using ServerType = KeelDataFetcherTypes::ServerType;

// What the menu asked its collaborators to do.
struct Calls {
    QStringList log;
    std::vector<KeelConnectRequest> connects;
    QList<AppMainTab> tabs;
    QList<QUrl> opened;
};

class StatusMenuModelTest : public ::testing::Test {
protected:
    StatusMenuModel::Environment environment() {
        StatusMenuModel::Environment env;
        env.vpnStatus = [this] { return status; };
        env.checkUserCanConnect = [this] {
            calls.log << QStringLiteral("gate");
            return gateAllows;
        };
        env.recommendedServer = [this] { return recommended; };
        env.connect = [this](KeelConnectRequest request) { calls.connects.push_back(std::move(request)); };
        env.cancelVPN = [this] { calls.log << QStringLiteral("cancel"); };
        env.disconnectVPN = [this] { calls.log << QStringLiteral("disconnect"); };
        env.fetchRecommendedLocation = [this] { calls.log << QStringLiteral("fetch"); };
        env.forgetConnectedState = [this] { calls.log << QStringLiteral("forget"); };
        env.showTab = [this](AppMainTab tab) { calls.tabs << tab; };
        env.showPreferences = [this] { calls.log << QStringLiteral("preferences"); };
        env.openUrl = [this](const QUrl& url) { calls.opened << url; };
        env.withAppQueryItems = [](const QUrl& url) {
            QUrl with = url;
            QUrlQuery query(url);
            query.addQueryItem(QStringLiteral("version"), QStringLiteral("3.4.0 (120)"));
            query.addQueryItem(QStringLiteral("theme"), QStringLiteral("dark"));
            query.addQueryItem(QStringLiteral("locale"), QStringLiteral("de"));
            with.setQuery(query);
            return with;
        };
        env.checkForUpdate = [this] { calls.log << QStringLiteral("update"); };
        env.logout = [this] { calls.log << QStringLiteral("logout"); };
        env.quit = [this] { calls.log << QStringLiteral("quit"); };
        env.website = QStringLiteral("https://www.harborline.test");
        env.liveChat = QStringLiteral("https://chat.harborline.test");
        env.center = &center;
        return env;
    }

    static StatusMenuModel::ServerPtr server(ServerType type) {
        return std::make_shared<KeelDataFetcherTypes::Server>(QStringLiteral("1"), QStringLiteral("Germany"), type,
                                                              QStringLiteral("de"));
    }

    NotificationCenter center;
    int status = 0;
    bool gateAllows = true;
    StatusMenuModel::ServerPtr recommended;
    Calls calls;
};

TEST_F(StatusMenuModelTest, TheMenuIsBuiltInItsOrderWithTheConnectTitleOfTheStatusNow) {
    StatusMenuModel model(environment());
    const auto titles = [&] {
        QStringList out;
        for (const StatusMenuModel::Entry& entry : model.menu())
            out << (entry.separator ? QStringLiteral("-") : entry.title);
        return out;
    };
    const QStringList disconnected = titles();
    EXPECT_EQ(disconnected, (QStringList{L10n::text("status.menu.connect"), "-",
                                         L10n::text("status.menu.preferences.app"), L10n::text("status.menu.profile.app"),
                                         "-", L10n::text("status.menu.help.app"), L10n::text("Legal"), "-",
                                         L10n::text("status.menu.check.update"), L10n::text("status.menu.about.app"),
                                         "-", "Logout", L10n::text("status.menu.quit.app")}));
    for (const int up : {2, 3}) {
        status = up;
        EXPECT_EQ(titles().first(), L10n::text("status.menu.disconnect")) << up;
    }
    const QList<StatusMenuModel::Entry> menu = model.menu();
    QStringList help;
    for (const auto& entry : menu.at(5).submenu)
        help << entry.title;
    EXPECT_EQ(help, (QStringList{"FAQ", "Live Chat", "Contact Support", "Support Ticket"}));
    EXPECT_EQ(menu.last().shortcut, QStringLiteral("q"));
}

TEST_F(StatusMenuModelTest, ToggleFollowsTheSdkStatus) {
    struct Case {
        const char* name;
        int status;
        bool gate;
        ServerType stored;
        bool hasServer;
        QStringList log;
        int connects;
    };
    const Case cases[] = {
        {"connecting: the attempt is cancelled", 2, true, ServerType::Country, true, {"cancel", "forget"}, 0},
        {"connected: disconnected", 3, true, ServerType::Country, true, {"disconnect", "forget"}, 0},
        {"disconnected with a stored server: dialled", 0, true, ServerType::City, true, {"gate"}, 1},
        {"disconnected without a server: the recommended location is fetched", 0, true, ServerType::Country,
         false, {"gate", "fetch"}, 0},
        {"the account check refuses: nothing", 0, false, ServerType::Country, true, {"gate"}, 0},
    };
    for (const Case& c : cases) {
        calls = {};
        status = c.status;
        gateAllows = c.gate;
        recommended = c.hasServer ? server(c.stored) : nullptr;
        StatusMenuModel model(environment());
        model.trigger(Action::ToggleConnect);
        EXPECT_EQ(calls.log, c.log) << c.name;
        EXPECT_EQ(static_cast<int>(calls.connects.size()), c.connects) << c.name;
    }
}

TEST_F(StatusMenuModelTest, TheDialGoesToTheStoredServerByItsType) {
    const std::pair<ServerType, KeelTypes::ConnectVia> cases[] = {
        {ServerType::Country, KeelTypes::ConnectVia::Country},
        {ServerType::City, KeelTypes::ConnectVia::City},
        {ServerType::FastestServer, KeelTypes::ConnectVia::SmartConnect},
        {ServerType::DedicatedIp, KeelTypes::ConnectVia::DedicatedIp},
        {ServerType::Shortcut, KeelTypes::ConnectVia::Shortcut},
    };
    for (const auto& [type, via] : cases) {
        calls = {};
        recommended = server(type);
        StatusMenuModel model(environment());
        model.trigger(Action::ToggleConnect);
        ASSERT_EQ(calls.connects.size(), 1u);
        const KeelConnectRequest& request = calls.connects.front();
        EXPECT_EQ(request.server, recommended);
        EXPECT_EQ(request.connectVia, via);
        EXPECT_EQ(request.screen, KeelTypes::SelectedInterfaceScreen::Topbar);
        EXPECT_EQ(request.initiatedBy, KeelTypes::ConnectionInitiatedBy::User);
        EXPECT_EQ(request.selectedInterface, KeelTypes::SelectedInterface::Recommended);
        EXPECT_FALSE(request.dedicatedIpFallback);
        EXPECT_TRUE(request.checkRunningConnection);
    }
}

TEST_F(StatusMenuModelTest, TheOtherItemsOpenTheirPagesAndScreens) {
    StatusMenuModel model(environment());
    QList<bool> faq;
    const auto observation = center.addObserver(QStringLiteral("ShowFAQ"), [&](const Notification& n) {
        if (const bool* value = n.objectAs<bool>())
            faq << *value;
    });
    for (const Action action : {Action::Preferences, Action::Profile, Action::Faq, Action::SupportTicket,
                                Action::About, Action::CheckForUpdate, Action::Logout, Action::Quit}) {
        model.trigger(action);
    }
    EXPECT_EQ(calls.log, (QStringList{"preferences", "update", "logout", "quit"}));
    EXPECT_EQ(calls.tabs,
              (QList<AppMainTab>{AppMainTab::Profile, AppMainTab::Support1, AppMainTab::Support1, AppMainTab::About}));
    EXPECT_EQ(faq, (QList<bool>{true, false}));

    model.trigger(Action::TermsOfService);
    model.trigger(Action::PrivacyPolicy);
    EXPECT_EQ(calls.opened, (QList<QUrl>{QUrl("https://www.harborline.test/terms-and-condition/"),
                                         QUrl("https://www.harborline.test/privacy-policy/")}));
}

// The chat page learns the version, theme and language in use, not fixed ones.
TEST_F(StatusMenuModelTest, TheLiveChatLinkCarriesTheRunningVersionThemeAndLanguage) {
    StatusMenuModel model(environment());
    model.trigger(Action::LiveChat);
    ASSERT_EQ(calls.opened.size(), 1);
    const QUrl url = calls.opened.first();
    EXPECT_EQ(url.host(), QStringLiteral("chat.harborline.test"));
    EXPECT_EQ(url.path(), QStringLiteral("/chat/embed/"));
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItemValue("website_id"), QStringLiteral("7f41c2e8-93ab-4d06-b5e1-2c8a9d34f07b"));
    EXPECT_EQ(query.queryItemValue("version"), QStringLiteral("3.4.0 (120)"));
    EXPECT_EQ(query.queryItemValue("theme"), QStringLiteral("dark"));
    EXPECT_EQ(query.queryItemValue("locale"), QStringLiteral("de"));
    EXPECT_FALSE(url.toString().contains(QStringLiteral("1.0.0")));
}

// Contact support opens the web site's home page with the version, theme and
// language in use, the page the troubleshooting screen opens too.
TEST_F(StatusMenuModelTest, ContactSupportOpensTheWebSiteHomeWithTheAppQueryItems) {
    StatusMenuModel model(environment());
    const StatusMenuModel::Entry help = model.menu().at(5);
    const auto item = std::find_if(help.submenu.cbegin(), help.submenu.cend(),
                                   [](const StatusMenuModel::Entry& e) { return e.title == "Contact Support"; });
    ASSERT_NE(item, help.submenu.cend());
    ASSERT_TRUE(item->action.has_value());
    model.trigger(*item->action);
    ASSERT_EQ(calls.opened.size(), 1);
    const QUrl url = calls.opened.first();
    EXPECT_EQ(url.host(), QStringLiteral("www.harborline.test"));
    EXPECT_EQ(url.path(), QStringLiteral("/"));
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItemValue("version"), QStringLiteral("3.4.0 (120)"));
    EXPECT_EQ(query.queryItemValue("theme"), QStringLiteral("dark"));
    EXPECT_EQ(query.queryItemValue("locale"), QStringLiteral("de"));
    EXPECT_TRUE(calls.log.isEmpty());
    EXPECT_TRUE(calls.tabs.isEmpty());
}

TEST_F(StatusMenuModelTest, TheImageStartsFromTheSdkAndFollowsTheStates) {
    const std::pair<int, const char*> starts[] = {
        {0, "StatusMenuDisconnected"}, {2, "StatusMenuConnecting"}, {3, "StatusMenuConnected"}};
    for (const auto& [sdk, image] : starts) {
        status = sdk;
        EXPECT_EQ(StatusMenuModel(environment()).imageName(), QString::fromLatin1(image)) << sdk;
    }

    status = 0;
    StatusMenuModel model(environment());
    const auto post = [&](KeelConnectionState state, std::optional<qint64> code = std::nullopt) {
        KeelConnectionInfo info;
        info.state = state;
        if (code) {
            AppError error;
            error.code = *code;
            info.error = error;
        }
        center.post(QString::fromLatin1(KeelNotifications::VPNStateNotification), info);
        QCoreApplication::processEvents();
        return model.imageName();
    };
    EXPECT_EQ(post(KeelConnectionState::Connecting), "StatusMenuConnecting");
    EXPECT_EQ(post(KeelConnectionState::Connected), "StatusMenuConnected");
    // A busy SDK's refusal is not a change of state.
    EXPECT_EQ(post(KeelConnectionState::UnableToConnect, 5043), "StatusMenuConnected");
    EXPECT_EQ(post(KeelConnectionState::UnableToBrowse), "StatusMenuConnected");
    EXPECT_EQ(post(KeelConnectionState::Disconnecting), "StatusMenuConnecting");
    EXPECT_EQ(post(KeelConnectionState::UnableToConnect, 1), "StatusMenuDisconnected");
    EXPECT_EQ(post(KeelConnectionState::Redialing), "StatusMenuConnecting");
    EXPECT_EQ(post(KeelConnectionState::UnableToConnect), "StatusMenuDisconnected");
    // Another object is ignored.
    center.post(QString::fromLatin1(KeelNotifications::VPNStateNotification), QStringLiteral("Connected"));
    QCoreApplication::processEvents();
    EXPECT_EQ(model.imageName(), "StatusMenuDisconnected");
}

} // namespace
