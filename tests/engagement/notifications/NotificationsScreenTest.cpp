// The notification screen through its widgets (offscreen): the list the
// bridge built, a card's button carried out as the screen's action, and the
// action table with what it refuses.
#include "AuthFixture.h"
#include "NotificationFixtures.h"

#include <AppMainTab.h>
#include <BackendPaths.h>
#include <DemoAccounts.h>
#include <KeelVPNStatus.h>
#include <NCManager.h>
#include <NotificationCell.h>
#include <NotificationCenterService.h>
#include <NotificationCenterView.h>
#include <NotificationsController.h>
#include <ScreenNotificationNames.h>

#include <QLabel>
#include <QPushButton>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <algorithm>

using namespace NotificationFixtures;
using Kind = NotificationChangeType;

namespace {

class NotificationsScreenTest : public AuthFixture {
protected:
    void SetUp() override {
        AuthFixture::SetUp();
        storeSession(QString::fromLatin1(DemoAccounts::Email), QString::fromLatin1(DemoAccounts::VpnUsername),
                     QString::fromLatin1(DemoAccounts::VpnPassword));
        user().setUuid(QString::fromLatin1(DemoAccounts::Uuid));
        tabs = center.addObserver(QString::fromLatin1(ScreenNotificationNames::AppShowController),
                                  [this](const Notification& n) {
                                      if (const auto* tab = n.objectAs<AppMainTab>())
                                          shownTabs.push_back(*tab);
                                  });
    }
    void TearDown() override {
        screen.reset();
        NotificationCenterService::setSharedManager(nullptr);
        service.reset();
        AuthFixture::TearDown();
    }

    NotificationsListModel listModel() {
        NotificationsListModel::Dependencies m;
        m.networking = &networking();
        m.user = [this] { return user(); };
        m.makeKeel = [this] { return keel(); };
        m.appPreferences = [this] { return appPreferences(); };
        return NotificationsListModel(m);
    }

    NotificationsScreenModel::Environment environment() {
        NotificationsScreenModel::Environment e;
        e.center = &center;
        e.openUrl = [this](const QUrl& url) { opened.append(url); };
        e.launchApp = [this](const QString& id) {
            launched.append(id);
            return true;
        };
        e.makeModel = [this] { return listModel(); };
        e.tracker = [this] { return tracker(); };
        e.user = [this] { return user(); };
        e.policy = NotificationActionPolicy({QStringLiteral("www.harborlinevpn.com")});
        return e;
    }

    void configure() {
        NotificationCenterService::Dependencies d;
        d.user = [this] { return user(); };
        d.center = &center;
        d.tracker = [this] { return tracker(); };
        d.makeListModel = [this] { return listModel(); };
        d.makeDatastore = [this](const FirestorePath&) { return feed; };
        d.clock = &clock;
        service = NotificationCenterService::make(d);
        service->configure();
    }

    NotificationsController& open() {
        screen = std::make_unique<NotificationsController>(environment());
        screen->resize(400, 600);
        screen->show();
        return *screen;
    }

    std::shared_ptr<FakeDatastore> feed = std::make_shared<FakeDatastore>();
    std::shared_ptr<NotificationCenterService> service;
    std::unique_ptr<NotificationsController> screen;
    NotificationCenter::Observation tabs;
    std::vector<AppMainTab> shownTabs;
    QList<QUrl> opened;
    QStringList launched;
};

TEST_F(NotificationsScreenTest, BeforeAnySignInTheContainerIsEmptyAndTheViewIsCounted) {
    user().setUnreadNotificationCount(4);
    NotificationsController& page = open();
    EXPECT_TRUE(page.ncView()->findChildren<NotificationCenterView*>().isEmpty());
    const auto viewed = analytics->last(QStringLiteral("app_view_notification_center"));
    ASSERT_TRUE(viewed);
    EXPECT_EQ(viewed->value(QStringLiteral("pending_notifications")).toLongLong(), 4);
}

TEST_F(NotificationsScreenTest, ShowsTheNewestCardsFirstAndCarriesOutACardsButton) {
    NotificationsController& page = open();
    configure();
    feed->deliver({change(Kind::Added, item("n-1", 100, false, QStringLiteral("Older"))),
                   change(Kind::Added, item("n-2", 200, false, QStringLiteral("Newer")))});
    const auto lists = page.ncView()->findChildren<NotificationCenterView*>();
    ASSERT_EQ(lists.size(), 1);
    const auto cards = lists.first()->cards();
    ASSERT_EQ(cards.size(), 2);
    EXPECT_EQ(cards.at(0)->titleLabel()->text(), QStringLiteral("Newer"));
    EXPECT_EQ(cards.at(1)->titleLabel()->text(), QStringLiteral("Older"));

    cards.at(0)->primaryButton()->click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first(), QUrl(QStringLiteral("https://www.harborlinevpn.com/")));
    EXPECT_TRUE(waitFor([this] {
        return backend->accounts().userByUuid(QLatin1String(DemoAccounts::Uuid))->readNotifications ==
               QStringList{QStringLiteral("n-2")};
    }));
    // The list applies the read answer by making its cards anew: those
    // found before are gone (deleted once the click that led here ended) and
    // are found again.
    NotificationCenterView* list = lists.first();
    ASSERT_TRUE(waitFor([list] {
        const QList<NotificationItem>& shown = list->data();
        return std::any_of(shown.begin(), shown.end(), [](const NotificationItem& item) {
            return item.id == QStringLiteral("n-2") && item.isRead;
        });
    }));
    const auto reloaded = list->cards();
    ASSERT_EQ(reloaded.size(), 2);
    ASSERT_EQ(reloaded.at(1)->titleLabel()->text(), QStringLiteral("Older"));
    reloaded.at(1)->tertiaryButton()->click();
    EXPECT_EQ(shownTabs, std::vector<AppMainTab>{AppMainTab::Dashboard});
}

// The usual start: the first poll fills the list during the splash, before
// the screen opens. Its cards answer at once, and a card closed or marked
// read changes as soon as the back end agrees.
TEST_F(NotificationsScreenTest, CardsFilledBeforeTheScreenOpensCloseAndReadAtOnce) {
    struct Case {
        const char* name;
        bool dismiss;                 // else the primary button
        bool backEndFails;
        QStringList ids;              // the list afterwards
        bool firstRead;
    };
    const std::vector<Case> cases{
        {"closed", true, false, {"n-1"}, false},
        {"closing refused", true, true, {"n-2", "n-1"}, false},
        {"acted on", false, false, {"n-2", "n-1"}, true},
        {"marking read refused", false, true, {"n-2", "n-1"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        feed = std::make_shared<FakeDatastore>();
        configure();
        feed->deliver({change(Kind::Added, item("n-1", 100)), change(Kind::Added, item("n-2", 200))});
        backend->clearScript();
        const QString path = BackendPaths::api(c.dismiss ? "/notification/delete/v3" : "/notification/markread/v3");
        if (c.backEndFails)
            backend->failWithStatus(path, 500);
        const int requests = int(backend->requestsTo(path).size());
        NotificationsController& page = open();
        const auto lists = page.ncView()->findChildren<NotificationCenterView*>();
        ASSERT_EQ(lists.size(), 1);
        ASSERT_EQ(lists.first()->cards().size(), 2);
        NotificationCell* first = lists.first()->cards().first();
        (c.dismiss ? first->crossButton() : first->primaryButton())->click();
        ASSERT_TRUE(waitFor([&] { return int(backend->requestsTo(path).size()) == requests + 1; }));
        const std::shared_ptr<INCManager> manager = NotificationCenterService::sharedManager();
        const auto shown = [&] {
            QStringList ids;
            for (const NotificationItem& listed : manager->data())
                ids << *listed.id;
            return ids == c.ids && manager->data().first().isRead == c.firstRead;
        };
        EXPECT_TRUE(waitFor(shown));
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        EXPECT_TRUE(shown());
        EXPECT_EQ(lists.first()->cards().size(), c.ids.size());
        screen.reset();
    }
}

// Restoring a minimised window is the window system showing the screen
// again, not a visit: neither the centre nor its cards count as viewed.
TEST_F(NotificationsScreenTest, OnlyVisitsCountAsViews) {
    configure();
    feed->deliver({change(Kind::Added, item("n-1", 100)), change(Kind::Added, item("n-2", 200))});
    const auto count = [this](const char* event) { return analytics->count(QString::fromLatin1(event)); };
    NotificationsController& page = open();
    EXPECT_EQ(count("app_view_notification_center"), 1);
    EXPECT_EQ(count("app_view_notification"), 2);
    page.setWindowState(Qt::WindowMinimized);
    page.setWindowState(Qt::WindowNoState);
    QCoreApplication::processEvents();
    EXPECT_EQ(count("app_view_notification_center"), 1);
    EXPECT_EQ(count("app_view_notification"), 2);
    page.hide();
    page.show();
    EXPECT_EQ(count("app_view_notification_center"), 2) << "coming back to the screen is a visit";
    EXPECT_EQ(count("app_view_notification"), 4);
}

TEST_F(NotificationsScreenTest, CardActionsTable) {
    open();
    struct Case {
        const char* name;
        const char* notification;
        const char* destination;
        int opened;
        QStringList launched;
        std::vector<AppMainTab> tabs;
    };
    const Case cases[] = {
        {"our page", "OpenUrlPushNotification", "https://www.harborlinevpn.com/pricing/", 1, {}, {}},
        {"a word before the link", "OpenUrlPushNotification", "See https://www.harborlinevpn.com/", 0, {}, {}},
        {"another host", "OpenUrlPushNotification", "https://evil.example/", 0, {}, {}},
        {"plain http", "OpenUrlPushNotification", "http://www.harborlinevpn.com/", 0, {}, {}},
        {"allowed application", "OpenAppPushNotification", "org.gnome.Settings", 0, {"org.gnome.Settings"}, {}},
        {"application by path", "OpenAppPushNotification", "../../usr/bin/xterm", 0, {}, {}},
        {"screen", "OpenScreenPushNotification", "profile", 0, {}, {AppMainTab::Profile}},
        {"settings", "OpenScreenPushNotification", "settings", 0, {}, {AppMainTab::Prefences}},
        {"screen in other case", "OpenScreenPushNotification", "Profile", 0, {}, {}},
        {"member area path", "OpenMemberAreaPushNotification", "/applinks/renew", 1, {}, {}},
        {"member area elsewhere", "OpenMemberAreaPushNotification", "https://evil.example/", 0, {}, {}},
        {"member area other host", "OpenMemberAreaPushNotification", "//evil.example/", 0, {}, {}},
    };
    for (const Case& c : cases) {
        opened.clear();
        launched.clear();
        shownTabs.clear();
        center.post(QString::fromLatin1(c.notification), QString::fromUtf8(c.destination));
        EXPECT_EQ(opened.size(), c.opened) << c.name;
        EXPECT_EQ(launched, c.launched) << c.name;
        EXPECT_EQ(shownTabs, c.tabs) << c.name;
    }
    // An object that is no text does nothing.
    center.post(QString::fromLatin1(ScreenNotificationNames::OpenUrlPushNotification), 7);
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(NotificationsScreenTest, MemberAreaLinkLandsOnTheDestination) {
    open();
    center.post(QString::fromLatin1(ScreenNotificationNames::OpenMemberAreaPushNotification),
                QStringLiteral("/applinks/renew"));
    ASSERT_EQ(opened.size(), 1);
    const QUrl url = opened.first();
    EXPECT_EQ(url.scheme(), QStringLiteral("https"));
    EXPECT_EQ(url.path(), QStringLiteral("/applinks/autologin"));
    EXPECT_EQ(QUrlQuery(url).queryItemValue(QStringLiteral("redirect_to"), QUrl::FullyDecoded),
              QStringLiteral("/applinks/renew"));
}

TEST_F(NotificationsScreenTest, QuickConnectWhileConnectingCancels) {
    open();
    sdk->status = KeelVPNStatus::Connecting;
    center.post(QString::fromLatin1(ScreenNotificationNames::QuickConnectPushNotification));
    EXPECT_EQ(trace->filtered({QStringLiteral("sdk.cancelVPN"), QStringLiteral("sdk.disconnectVPN")}),
              QStringList{QStringLiteral("sdk.cancelVPN")});
    EXPECT_FALSE(AppManager::shared().lastVPNStateConnected);
}

} // namespace
