// The bridge between the notification-centre module and the application,
// against the local fake back end: the feed's path, the unread count, the
// card analytics, and the card buttons turned into back-end calls and
// action notifications.
#include "AuthFixture.h"
#include "NotificationFixtures.h"

#include <DemoAccounts.h>
#include <FakeFirestore.h>
#include <NCManager.h>
#include <NotificationCenterService.h>
#include <ScreenNotificationNames.h>

#include <gtest/gtest.h>

using namespace NotificationFixtures;
using Kind = NotificationChangeType;

namespace {

class NotificationCenterServiceTest : public AuthFixture {
protected:
    void SetUp() override {
        AuthFixture::SetUp();
        storeSession(QString::fromLatin1(DemoAccounts::Email), QString::fromLatin1(DemoAccounts::VpnUsername),
                     QString::fromLatin1(DemoAccounts::VpnPassword));
        user().setUuid(QString::fromLatin1(DemoAccounts::Uuid));
        for (const char* name : {ScreenNotificationNames::OpenUrlPushNotification,
                                 ScreenNotificationNames::OpenAppPushNotification,
                                 ScreenNotificationNames::OpenScreenPushNotification,
                                 ScreenNotificationNames::OpenMemberAreaPushNotification,
                                 ScreenNotificationNames::QuickConnectPushNotification,
                                 ScreenNotificationNames::NotificationCenterDidConfigure,
                                 ScreenNotificationNames::UpdateUnreadCountNotification}) {
            observations.push_back(center.addObserver(QString::fromLatin1(name), [this](const Notification& n) {
                QString object;
                if (const auto* text = n.objectAs<QString>())
                    object = *text;
                else if (const auto* count = n.objectAs<int>())
                    object = QString::number(*count);
                posted << n.name + QLatin1Char('=') + object;
            }));
        }
        service = NotificationCenterService::make(dependencies());
    }
    void TearDown() override {
        NotificationCenterService::setSharedManager(nullptr);
        service.reset();
        observations.clear();
        AuthFixture::TearDown();
    }

    NotificationCenterService::Dependencies dependencies() {
        NotificationCenterService::Dependencies d;
        d.user = [this] { return user(); };
        d.center = &center;
        d.tracker = [this] { return tracker(); };
        d.makeListModel = [this] {
            NotificationsListModel::Dependencies m;
            m.networking = &networking();
            m.user = [this] { return user(); };
            m.makeKeel = [this] { return keel(); };
            m.appPreferences = [this] { return appPreferences(); };
            return NotificationsListModel(m);
        };
        d.makeDatastore = [this](const FirestorePath& path) {
            paths << path.toString();
            feeds.push_back(std::make_shared<FakeDatastore>());
            return feeds.back();
        };
        d.clock = &clock;
        return d;
    }

    FakeUser account() { return *backend->accounts().userByUuid(QLatin1String(DemoAccounts::Uuid)); }

    // The notification events sent since the mark.
    QStringList events() const {
        QStringList names;
        const QStringList all = analytics->names();
        for (qsizetype i = eventMark; i < all.size(); ++i) {
            if (all.at(i).contains(QStringLiteral("notification")))
                names << all.at(i);
        }
        return names;
    }
    void markEvents() { eventMark = analytics->names().size(); }

    qsizetype eventMark = 0;

    std::shared_ptr<NotificationCenterService> service;
    std::vector<std::shared_ptr<FakeDatastore>> feeds;
    QStringList paths;
    QStringList posted;
    std::vector<NotificationCenter::Observation> observations;
};

TEST(NotificationCenterServicePath, NeedsBothNamesAsSingleSegments) {
    using S = NotificationCenterService;
    EXPECT_EQ(S::collectionPath(QStringLiteral("u-1"), QStringLiteral("vpn 1"))->segments(),
              (QStringList{"users", "u-1", "vpn_accounts", "vpn 1", "notification"}));
    struct Refused {
        std::optional<QString> uuid;
        std::optional<QString> vpnUsername;
    };
    const Refused refused[] = {
        {std::nullopt, QStringLiteral("vpn1")},
        {QStringLiteral("u-1"), QString()},
        {std::nullopt, std::nullopt},
        {QStringLiteral("u-1/vpn_accounts/other"), QStringLiteral("vpn1")},
        {QStringLiteral(".."), QStringLiteral("vpn1")},
        {QStringLiteral("u-1"), QStringLiteral("a/b")},
    };
    for (const Refused& r : refused)
        EXPECT_FALSE(S::collectionPath(r.uuid, r.vpnUsername)) << r.uuid.value_or("-").toStdString() << " "
                                                              << r.vpnUsername.value_or("-").toStdString();
}

TEST_F(NotificationCenterServiceTest, ConfigureListensOnTheAccountsCollectionAndReplacesThePreviousList) {
    service->configure();
    ASSERT_EQ(paths.size(), 1);
    EXPECT_EQ(paths.first(), QStringLiteral("users/%1/vpn_accounts/%2/notification")
                                 .arg(QLatin1String(DemoAccounts::Uuid), QLatin1String(DemoAccounts::VpnUsername)));
    const auto first = NotificationCenterService::sharedManager();
    ASSERT_TRUE(first);
    EXPECT_EQ(posted, QStringList{"NotificationCenterDidConfigure="});
    feeds[0]->deliver({change(Kind::Added, item("a", 100))});

    service->configure();
    // The old list stopped before the new one started.
    EXPECT_EQ(feeds[0]->stops, 1);
    EXPECT_TRUE(first->data().isEmpty());
    EXPECT_NE(NotificationCenterService::sharedManager(), first);
    EXPECT_EQ(feeds[1]->starts, 1);

    // Signing out ends the list; the slot keeps it, empty.
    feeds[1]->deliver({change(Kind::Added, item("b", 100))});
    service->removeManager();
    EXPECT_EQ(feeds[1]->stops, 1);
    ASSERT_TRUE(NotificationCenterService::sharedManager());
    EXPECT_TRUE(NotificationCenterService::sharedManager()->data().isEmpty());
}

TEST_F(NotificationCenterServiceTest, TheAccountsDocumentsReachTheListOverTheDocumentStore) {
    auto firestore = std::make_shared<FakeFirestore>();
    const QString collection = QStringLiteral("users/%1/vpn_accounts/%2/notification")
                                   .arg(QLatin1String(DemoAccounts::Uuid), QLatin1String(DemoAccounts::VpnUsername));
    firestore->setDocument(collection + QStringLiteral("/n-1"), document(QStringLiteral("One"), 100).toVariantMap());
    firestore->setDocument(collection + QStringLiteral("/n-2"), document(QStringLiteral("Two"), 200).toVariantMap());
    // Another account's notification is not listed.
    firestore->setDocument(QStringLiteral("users/other/vpn_accounts/x/notification/n-9"),
                           document(QStringLiteral("Other"), 300).toVariantMap());
    NotificationCenterService::Dependencies d = dependencies();
    d.makeDatastore = nullptr;
    d.firestore = firestore;
    service = NotificationCenterService::make(d);
    service->configure();
    firestore->flush();
    const auto manager = NotificationCenterService::sharedManager();
    ASSERT_EQ(manager->data().size(), 2);
    EXPECT_EQ(manager->data().first().id, QStringLiteral("n-2"));
    EXPECT_EQ(user().unreadNotificationCount(), 2);

    // Signing in again ends the first listener before the next one starts.
    service->configure();
    firestore->flush();
    EXPECT_EQ(firestore->activeListenerCount(collection), 1);
}

TEST_F(NotificationCenterServiceTest, NoFeedWithoutTheAccountsNames) {
    user().setUuid(std::nullopt);
    service->configure();
    EXPECT_TRUE(paths.isEmpty());
    ASSERT_TRUE(NotificationCenterService::sharedManager());
    EXPECT_TRUE(NotificationCenterService::sharedManager()->data().isEmpty());
}

TEST_F(NotificationCenterServiceTest, UnreadCountIsStoredAndPostedAfterEveryBatch) {
    service->configure();
    feeds[0]->deliver({change(Kind::Added, item("a", 100)), change(Kind::Added, item("b", 200, true)),
                       change(Kind::Added, item("c", 300))});
    EXPECT_EQ(user().unreadNotificationCount(), 2);
    EXPECT_TRUE(posted.contains(QStringLiteral("UpdateUnreadCountNotification=2")));
    feeds[0]->deliver({change(Kind::Deleted, item("a", 100))});
    EXPECT_EQ(user().unreadNotificationCount(), 1);
    EXPECT_EQ(posted.last(), QStringLiteral("UpdateUnreadCountNotification=1"));
    // One event 93 per received item, with the item's texts.
    ASSERT_EQ(events().count(QStringLiteral("app_receive_notification")), 3);
    const QVariantMap properties = *analytics->last(QStringLiteral("app_receive_notification"));
    EXPECT_EQ(properties.size(), 17);
    EXPECT_EQ(properties.value(QStringLiteral("title")), QStringLiteral("c"));
    EXPECT_EQ(properties.value(QStringLiteral("body")), QStringLiteral("c body"));
    EXPECT_EQ(properties.value(QStringLiteral("icon")), QStringLiteral("billing"));
    EXPECT_EQ(properties.value(QStringLiteral("type")), QStringLiteral("temporary"));
    EXPECT_EQ(properties.value(QStringLiteral("cta_primary_action")), QStringLiteral("open-url"));
    EXPECT_EQ(properties.value(QStringLiteral("origin")), QStringLiteral("firestore"));
}

TEST_F(NotificationCenterServiceTest, CardButtonsTable) {
    struct Case {
        const char* name;
        ActionType action;
        NotificationItem item;
        std::optional<NotificationItemCTA> cta;
        QStringList read;
        QStringList deleted;
        QStringList posted;
        QStringList events;
    };
    auto withType = [](NotificationItemCTA cta, NotificationItemCTA::CTAType type) {
        cta.type = type;
        return cta;
    };
    NotificationItem unread = item("n-1", 100);
    NotificationItem read = item("n-2", 100, true);
    NotificationItem noId = item("x", 100);
    noId.id.reset();
    NotificationItemCTA noAction = *unread.ctaPrimary;
    noAction.action.reset();
    NotificationItemCTA quick = *unread.ctaPrimary;
    quick.action = ActionArgs::QUICK_CONNECT;
    const Case cases[] = {
        {"dismiss deletes", ActionType::NOTIFICATION_DISMISS, unread, std::nullopt, {}, {"n-1"}, {},
         {"app_clear_notification"}},
        {"dismiss without id sends an empty id", ActionType::NOTIFICATION_DISMISS, noId, std::nullopt, {}, {}, {},
         {"app_clear_notification"}},
        {"action on unread marks read and posts", ActionType::NOTIFICATION_ACTION, unread,
         withType(*unread.ctaPrimary, NotificationItemCTA::CTAType::primary), {"n-1"}, {},
         {"OpenUrlPushNotification=https://www.harborlinevpn.com/"}, {"app_click_notification"}},
        {"action on read only posts", ActionType::NOTIFICATION_ACTION, read,
         withType(*read.ctaTertiary, NotificationItemCTA::CTAType::tertiary), {}, {},
         {"OpenScreenPushNotification=dashboard"}, {"app_click_notification"}},
        {"no action only marks read", ActionType::NOTIFICATION_ACTION, unread, noAction, {"n-1"}, {}, {}, {}},
        {"quick connect posts no object", ActionType::NOTIFICATION_ACTION, read, quick, {}, {},
         {"QuickConnectPushNotification="}, {"app_click_notification"}},
    };
    for (const Case& c : cases) {
        backend->accounts().update(QLatin1String(DemoAccounts::Uuid), [](FakeUser& u) {
            u.readNotifications.clear();
            u.deletedNotifications.clear();
        });
        posted.clear();
        markEvents();
        service->didSelect(c.action, c.item, c.cta);
        waitFor([&] { return account().readNotifications == c.read && account().deletedNotifications == c.deleted; });
        // Let a request that should not have been sent arrive if it was.
        QCoreApplication::processEvents();
        EXPECT_EQ(account().readNotifications, c.read) << c.name;
        EXPECT_EQ(account().deletedNotifications, c.deleted) << c.name;
        EXPECT_EQ(posted, c.posted) << c.name;
        EXPECT_EQ(events(), c.events) << c.name;
    }
}

} // namespace
