// The notification feed over the in-memory Firestore, through the manager:
// what the list shows after documents are added, changed and removed, and
// how the listener is kept alive.
#include "NotificationFixtures.h"

#include <FakeFirestore.h>
#include <FirebaseConfiguration.h>
#include <ManualClock.h>
#include <NCManager.h>

#include <QDateTime>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

using namespace NotificationFixtures;
using namespace std::chrono_literals;

namespace {

const QString kCollection = QStringLiteral("users/u-1/vpn_accounts/vpn1/notification");

QVariantMap fields(const QString& title, double createdOn, bool isRead = false) {
    return document(title, createdOn, isRead).toVariantMap();
}

QStringList titles(const QList<NotificationItem>& items) {
    QStringList out;
    for (const auto& item : items)
        out << item.title.en;
    return out;
}

class FirebaseConfigurationTest : public ::testing::Test {
protected:
    std::shared_ptr<FirebaseConfiguration> feed() {
        return std::make_shared<FirebaseConfiguration>(*FirestorePath::fromString(kCollection), firestore, clock);
    }
    void doc(const QString& id, const QVariantMap& data) { firestore->setDocument(kCollection + '/' + id, data); }

    ManualClock clock;
    std::shared_ptr<FakeFirestore> firestore = std::make_shared<FakeFirestore>();
    std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();
};

TEST_F(FirebaseConfigurationTest, AddedModifiedAndRemovedDocumentsShowNewestFirstWithTheUnreadCount) {
    doc(QStringLiteral("a"), fields(QStringLiteral("A"), 100));
    doc(QStringLiteral("b"), fields(QStringLiteral("B"), 300, true));
    NCManager manager(listener, feed(), clock);
    firestore->flush();
    EXPECT_EQ(titles(manager.data()), (QStringList{"B", "A"}));
    EXPECT_EQ(listener->calls.last(), QStringLiteral("unread:1"));
    EXPECT_EQ(manager.data().first().id, QStringLiteral("b"));

    doc(QStringLiteral("c"), fields(QStringLiteral("C"), 200));
    doc(QStringLiteral("a"), fields(QStringLiteral("A2"), 100, true));
    firestore->flush();
    EXPECT_EQ(titles(manager.data()), (QStringList{"B", "C", "A2"}));
    EXPECT_EQ(listener->calls.last(), QStringLiteral("unread:1"));

    firestore->removeDocument(kCollection + QStringLiteral("/b"));
    firestore->flush();
    EXPECT_EQ(titles(manager.data()), (QStringList{"C", "A2"}));
}

TEST_F(FirebaseConfigurationTest, DocumentsThatDoNotDecodeAreSkipped) {
    QVariantMap stamped = fields(QStringLiteral("Stamped"), 100);
    stamped.insert(QStringLiteral("created_on"), QDateTime::currentDateTimeUtc()); // a timestamp is no JSON
    QVariantMap broken = fields(QStringLiteral("Broken"), 100);
    broken.remove(QStringLiteral("cta_primary"));
    // Numbers JSON cannot write.
    QVariantMap notANumber = fields(QStringLiteral("NaN"), 100);
    notANumber.insert(QStringLiteral("created_on"), std::nan(""));
    QVariantMap infinite = fields(QStringLiteral("Inf"), 100);
    infinite.insert(QStringLiteral("created_on"), std::numeric_limits<double>::infinity());
    doc(QStringLiteral("s"), stamped);
    doc(QStringLiteral("x"), broken);
    doc(QStringLiteral("nan"), notANumber);
    doc(QStringLiteral("inf"), infinite);
    doc(QStringLiteral("ok"), fields(QStringLiteral("Fine"), 50));
    NCManager manager(listener, feed(), clock);
    firestore->flush();
    EXPECT_EQ(titles(manager.data()), QStringList{"Fine"});
    // Removing a document that never decoded changes nothing else.
    firestore->removeDocument(kCollection + QStringLiteral("/x"));
    firestore->flush();
    EXPECT_EQ(titles(manager.data()), QStringList{"Fine"});
}

TEST_F(FirebaseConfigurationTest, ListeningAgainRemovesTheEarlierListener) {
    auto configuration = feed();
    configuration->startListening([](const INotificationDatastore::Batch&) {});
    configuration->startListening([](const INotificationDatastore::Batch&) {});
    EXPECT_EQ(firestore->activeListenerCount(kCollection), 1);
    configuration->stopListening();
    EXPECT_EQ(firestore->activeListenerCount(kCollection), 0);
}

TEST_F(FirebaseConfigurationTest, AFailedListenerListensAgainWithGrowingPauses) {
    doc(QStringLiteral("a"), fields(QStringLiteral("A"), 100));
    NCManager manager(listener, feed(), clock);
    firestore->flush();
    const auto error = FirebaseError::firestore(FirebaseError::Unavailable, QStringLiteral("down"));

    firestore->failListeners(kCollection, error);
    firestore->flush();
    EXPECT_EQ(firestore->activeListenerCount(kCollection), 0);
    clock.advance(999ms);
    EXPECT_EQ(firestore->listenCount(kCollection), 1);
    clock.advance(1ms);
    EXPECT_EQ(firestore->listenCount(kCollection), 2);

    firestore->failListeners(kCollection, error);
    firestore->flush();
    clock.advance(1s);
    EXPECT_EQ(firestore->listenCount(kCollection), 2) << "the second pause is two seconds";
    clock.advance(1s);
    EXPECT_EQ(firestore->listenCount(kCollection), 3);

    // The list carries on from the new listener.
    doc(QStringLiteral("b"), fields(QStringLiteral("B"), 200));
    firestore->flush();
    EXPECT_EQ(titles(manager.data()), (QStringList{"B", "A"}));

    // After remove() a failure brings no new listener.
    firestore->failListeners(kCollection, error);
    firestore->flush();
    manager.remove();
    clock.advance(2min);
    EXPECT_EQ(firestore->listenCount(kCollection), 3);
    EXPECT_EQ(firestore->activeListenerCount(), 0);
}

} // namespace
