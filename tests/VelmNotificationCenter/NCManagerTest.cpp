#include "NotificationFixtures.h"

#include <IFirebaseConfiguration.h>
#include <ManualClock.h>
#include <NCManager.h>
#include <NCManagerBuilder.h>
#include <NotificationCell.h>
#include <NotificationCenterView.h>

#include <QPushButton>

#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>

using namespace NotificationFixtures;
using Kind = NotificationChangeType;

namespace {

QStringList ids(const QList<NotificationItem>& items) {
    QStringList out;
    for (const auto& item : items)
        out << item.id.value_or(QStringLiteral("<none>"));
    return out;
}

class NCManagerTest : public ::testing::Test {
protected:
    NCManagerTest() : clock(QDateTime(QDate(2027, 3, 10), QTime(12, 0), Qt::UTC)) {}

    ManualClock clock;
    std::shared_ptr<FakeDatastore> feed = std::make_shared<FakeDatastore>();
    std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();
    NCManager manager{listener, feed, clock};
};

TEST_F(NCManagerTest, FirstSnapshotReceivesInOrderThenCountsThenListsNewestFirst) {
    ASSERT_EQ(feed->starts, 1);
    feed->deliver({change(Kind::Added, item("a", 100)), change(Kind::Added, item("b", 300, true)),
                   change(Kind::Added, item("c", 200))});
    EXPECT_EQ(listener->calls, (QStringList{"receive:a", "receive:b", "receive:c", "unread:2"}));
    EXPECT_EQ(ids(manager.data()), (QStringList{"b", "c", "a"}));
}

TEST_F(NCManagerTest, ChangesTable) {
    struct Case {
        const char* name;
        INotificationDatastore::Batch batch;
        QStringList list;
        QString unread;
    };
    // Starts from a (100, unread), b (200, read), c (300, unread).
    const Case cases[] = {
        {"modified in place", {change(Kind::Updated, item("a", 100, true))}, {"c", "b", "a"}, "unread:1"},
        {"modified newer moves up", {change(Kind::Updated, item("a", 400))}, {"a", "c", "b"}, "unread:2"},
        {"removed", {change(Kind::Deleted, item("c", 300))}, {"b", "a"}, "unread:1"},
        {"removed unknown id", {change(Kind::Deleted, item("z", 300))}, {"c", "b", "a"}, "unread:2"},
        {"added again upserts", {change(Kind::Added, item("b", 200, false))}, {"c", "b", "a"}, "unread:3"},
        {"two same ids in one batch", {change(Kind::Added, item("d", 50)), change(Kind::Added, item("d", 500))},
         {"d", "c", "b", "a"}, "unread:3"},
        {"modified unknown id joins", {change(Kind::Updated, item("e", 250))}, {"c", "e", "b", "a"}, "unread:3"},
        {"empty batch still counts", {}, {"c", "b", "a"}, "unread:2"},
    };
    for (const Case& c : cases) {
        auto caseFeed = std::make_shared<FakeDatastore>();
        auto caseListener = std::make_shared<RecordingListener>();
        NCManager m(caseListener, caseFeed, clock);
        caseFeed->deliver({change(Kind::Added, item("a", 100)), change(Kind::Added, item("b", 200, true)),
                           change(Kind::Added, item("c", 300))});
        caseListener->calls.clear();
        caseFeed->deliver(c.batch);
        EXPECT_EQ(ids(m.data()), c.list) << c.name;
        ASSERT_FALSE(caseListener->calls.isEmpty()) << c.name;
        EXPECT_EQ(caseListener->calls.last(), c.unread) << c.name;
    }
}

TEST_F(NCManagerTest, EqualTimesKeepTheirArrivalOrder) {
    feed->deliver({change(Kind::Added, item("x", 100)), change(Kind::Added, item("y", 100)),
                   change(Kind::Added, item("z", 100))});
    feed->deliver({change(Kind::Updated, item("x", 100, true))});
    EXPECT_EQ(ids(manager.data()), (QStringList{"x", "y", "z"}));
}

TEST_F(NCManagerTest, ATimeThatIsNotANumberSortsAsZeroAndKeepsTheOrderOfTheRest) {
    feed->deliver({change(Kind::Added, item("nan", std::nan(""))), change(Kind::Added, item("a", 100)),
                   change(Kind::Added, item("c", 300)), change(Kind::Added, item("old", -5))});
    EXPECT_EQ(ids(manager.data()), (QStringList{"c", "a", "nan", "old"}));
}

TEST_F(NCManagerTest, LocalChangesShowAtOnceAndAreNotReceipts) {
    feed->deliver({change(Kind::Added, item("a", 100)), change(Kind::Added, item("b", 200))});
    QWidget container;
    manager.show(&container);
    listener->calls.clear();
    manager.applyLocalChange(change(Kind::Updated, item("a", 100, true)));
    EXPECT_EQ(listener->calls, (QStringList{"unread:1"}));
    EXPECT_TRUE(manager.data().last().isRead);
    manager.applyLocalChange(change(Kind::Deleted, item("b", 200)));
    EXPECT_EQ(ids(manager.data()), (QStringList{"a"}));
    EXPECT_EQ(manager.ncView()->cards().size(), 1);
    EXPECT_EQ(listener->calls.last(), QStringLiteral("unread:0"));
    manager.remove();
    manager.applyLocalChange(change(Kind::Added, item("c", 300)));
    EXPECT_TRUE(manager.data().isEmpty()) << "a removed manager takes nothing";
}

TEST_F(NCManagerTest, ExpiredNotificationsAreNeitherListedNorCounted) {
    NotificationItem gone = item("old", 100);
    gone.expiry = QStringLiteral("2027-03-09");
    NotificationItem later = item("later", 200);
    later.expiry = QStringLiteral("2027-03-10T13:00:00Z");
    feed->deliver({change(Kind::Added, gone), change(Kind::Added, later), change(Kind::Added, item("keep", 50))});
    EXPECT_EQ(ids(manager.data()), (QStringList{"later", "keep"}));
    EXPECT_EQ(listener->calls.last(), QStringLiteral("unread:2"));
    clock.advance(std::chrono::hours(2));
    feed->deliver({});
    EXPECT_EQ(ids(manager.data()), (QStringList{"keep"}));
    EXPECT_EQ(listener->calls.last(), QStringLiteral("unread:1"));
}

TEST_F(NCManagerTest, ShowingReportsEveryItemEachTimeAndFillsTheContainer) {
    feed->deliver({change(Kind::Added, item("a", 100)), change(Kind::Added, item("b", 200))});
    listener->calls.clear();
    QWidget container;
    manager.show(&container);
    manager.show(&container);
    EXPECT_EQ(listener->calls, (QStringList{"view:b", "view:a", "view:b", "view:a"}));
    ASSERT_TRUE(manager.ncView());
    EXPECT_EQ(manager.ncView()->parentWidget(), &container);
    EXPECT_EQ(manager.ncView()->cards().size(), 2);
    // A batch while shown reloads the view.
    feed->deliver({change(Kind::Added, item("c", 300))});
    EXPECT_EQ(manager.ncView()->cards().size(), 3);
}

// Items usually arrive before the list is first shown (the first poll ends
// during the splash): their cards must answer from the first show on.
TEST_F(NCManagerTest, CardsOfTheFirstShowReachTheListener) {
    feed->deliver({change(Kind::Added, item("a", 100))});
    QWidget container;
    container.resize(400, 600);
    manager.show(&container);
    container.show();
    ASSERT_EQ(manager.ncView()->cards().size(), 1);
    manager.ncView()->cards().first()->crossButton()->click();
    ASSERT_EQ(listener->selections.size(), 1u);
    EXPECT_EQ(listener->selections[0].action, ActionType::NOTIFICATION_DISMISS);
    EXPECT_EQ(listener->selections[0].item.id, QStringLiteral("a"));
}

TEST_F(NCManagerTest, AnotherManagersListLeavesTheContainer) {
    QWidget container;
    manager.show(&container);
    auto otherFeed = std::make_shared<FakeDatastore>();
    NCManager other(listener, otherFeed, clock);
    other.show(&container);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto lists = container.findChildren<NotificationCenterView*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(lists.size(), 1);
    EXPECT_EQ(lists.first(), other.ncView());
}

TEST_F(NCManagerTest, RemoveEmptiesStopsAndIgnoresLaterBatchesWithoutCounting) {
    feed->deliver({change(Kind::Added, item("a", 100))});
    listener->calls.clear();
    manager.remove();
    EXPECT_EQ(feed->stops, 1);
    EXPECT_TRUE(manager.data().isEmpty());
    feed->deliver({change(Kind::Added, item("b", 100))});
    EXPECT_TRUE(manager.data().isEmpty());
    EXPECT_TRUE(listener->calls.isEmpty());
    QWidget container;
    manager.show(&container);
    EXPECT_TRUE(listener->calls.isEmpty());
    EXPECT_FALSE(manager.ncView()->emptyView()->isHidden());
}

TEST_F(NCManagerTest, NoListenerStillAppliesChanges) {
    auto quietFeed = std::make_shared<FakeDatastore>();
    NCManager quiet(nullptr, quietFeed, clock);
    quietFeed->deliver({change(Kind::Added, item("a", 100))});
    EXPECT_EQ(quiet.data().size(), 1);
}

class Configuration : public IFirebaseConfiguration {
public:
    std::shared_ptr<INotificationDatastore> firebaseConfiguration() override {
        ++asked;
        last = std::make_shared<FakeDatastore>();
        return last;
    }
    int asked = 0;
    std::shared_ptr<FakeDatastore> last;
};

TEST(NCManagerBuilder, EachBuildAsksForANewFeedAndStartsListening) {
    auto configuration = std::make_shared<Configuration>();
    auto listener = std::make_shared<RecordingListener>();
    auto first = NCManagerBuilder().firebaseConfiguration(configuration).listener(listener).build();
    auto firstFeed = configuration->last;
    auto second = NCManagerBuilder().firebaseConfiguration(configuration).listener(listener).build();
    EXPECT_EQ(configuration->asked, 2);
    EXPECT_NE(firstFeed, configuration->last);
    EXPECT_EQ(configuration->last->starts, 1);
    EXPECT_EQ(first->listener(), listener);

    auto bare = NCManagerBuilder().listener(listener).build();
    EXPECT_TRUE(bare->data().isEmpty());
}

} // namespace
