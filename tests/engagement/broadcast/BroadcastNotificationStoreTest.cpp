// The broadcast notifications mirrored into the data store: how a document
// fills a row, one row per VPN user name, removal, the received event, and
// the version range.
#include "AnalyticsTestStores.h"
#include "BroadcastNotificationStore.h"
#include "ManualClock.h"
#include "RecordingEventTracking.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class BroadcastNotificationStoreTest : public ::testing::Test {
protected:
    BroadcastNotificationStoreTest() : data(dir.filePath(QStringLiteral("HarborlineVPN.sqlite")), [](const StoreError&) {}) {
        stores.signIn(QStringLiteral("hvdemo01"), 1);
    }

    BroadcastNotificationStore store() {
        return BroadcastNotificationStore(
            data, stores.user(),
            EventTracker(analytics, stores.appPreferences(), stores.preservedPreferences(), stores.bundle, clock), clock);
    }

    static DocumentSnapshot document(const QString& id, QVariantMap fields) {
        return DocumentSnapshot(*FirestorePath::fromString(QStringLiteral("nc_mac/") + id), std::move(fields),
                                QDateTime::fromSecsSinceEpoch(1, Qt::UTC));
    }

    QTemporaryDir dir;
    CoreDataService data;
    AnalyticsTestStores stores;
    ManualClock clock;
    std::shared_ptr<RecordingEventTracking> analytics = std::make_shared<RecordingEventTracking>();
};

TEST_F(BroadcastNotificationStoreTest, ADocumentFillsItsRowAndIsReportedAsReceived) {
    const QDateTime created(QDate(2026, 12, 1), QTime(9, 30), Qt::UTC);
    ASSERT_TRUE(store().upsert(document(QStringLiteral("spring"),
                                        {{"title", "Spring"},
                                         {"message", "Two months free"},
                                         {"category", "marketing"},
                                         {"type", "temporary"},
                                         {"cta_primary_title", "Open"},
                                         {"cta_primary_action", "open-url"},
                                         {"cta_primary_value", "https://harborline.test/spring"},
                                         {"icon", 7},
                                         {"created_at", created},
                                         {"app_version_from", "3.1"}})));
    store().save();

    const std::vector<AppNotification> rows = store().notifications();
    ASSERT_EQ(rows.size(), 1u);
    const AppNotification& row = rows.front();
    EXPECT_EQ(row.id, QStringLiteral("spring"));
    EXPECT_EQ(row.title, QStringLiteral("Spring"));
    EXPECT_EQ(row.ctaPrimaryValue, QStringLiteral("https://harborline.test/spring"));
    EXPECT_EQ(row.icon, QString()) << "a field of another kind is empty text";
    EXPECT_EQ(row.ctaSecondaryTitle, QString());
    EXPECT_EQ(row.createdAt, created);
    EXPECT_EQ(row.username, QStringLiteral("hvdemo01"));
    EXPECT_DOUBLE_EQ(row.appVersionFrom, 3.00001);
    EXPECT_EQ(row.appVersionFromText, QStringLiteral("3.1"));

    ASSERT_EQ(analytics->tracked.size(), 1);
    EXPECT_EQ(analytics->last().event, QStringLiteral("app_receive_notification"));
    const QVariantMap properties = analytics->last().properties.value_or(QVariantMap());
    EXPECT_EQ(properties.value("message_id"), QVariant(QStringLiteral("spring")));
    EXPECT_EQ(properties.value("body"), QVariant(QStringLiteral("Two months free")));
    EXPECT_EQ(properties.value("cta_primary_destination"), QVariant(QStringLiteral("https://harborline.test/spring")));
    EXPECT_EQ(properties.value("origin"), QVariant(QStringLiteral("firestore")));
}

TEST_F(BroadcastNotificationStoreTest, ADocumentWithoutCreationDateGetsNowAndAChangeUpdatesTheSameRow) {
    ASSERT_TRUE(store().upsert(document(QStringLiteral("n"), {{"title", "First"}, {"created_at", "yesterday"}})));
    EXPECT_EQ(store().notifications().front().createdAt, clock.now());
    ASSERT_TRUE(store().upsert(document(QStringLiteral("n"), {{"title", "Second"}})));
    const std::vector<AppNotification> rows = store().notifications();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().title, QStringLiteral("Second"));
}

TEST_F(BroadcastNotificationStoreTest, EachVpnUserNameKeepsItsOwnCopyAndRemovalTouchesOnlyItsOwn) {
    ASSERT_TRUE(store().upsert(document(QStringLiteral("shared"), {{"title", "For hvdemo01"}})));
    stores.signIn(QStringLiteral("hvother"), 1);
    ASSERT_TRUE(store().upsert(document(QStringLiteral("shared"), {{"title", "For hvother"}})));
    // A name with LIKE wildcards matches only itself.
    stores.signIn(QStringLiteral("hv%"), 1);
    EXPECT_TRUE(store().notifications().empty());
    store().remove(QStringLiteral("shared"));

    stores.signIn(QStringLiteral("hvother"), 1);
    store().remove(QStringLiteral("shared"));
    EXPECT_TRUE(store().notifications().empty());
    EXPECT_FALSE(data.managedObjectContext().hasChanges()) << "a removal saves the store";
    stores.signIn(QStringLiteral("hvdemo01"), 1);
    ASSERT_EQ(store().notifications().size(), 1u);
    EXPECT_EQ(store().notifications().front().title, QStringLiteral("For hvdemo01"));
}

TEST(AppNotificationVersionTest, TheStoredNumberFollowsTheOldConversion) {
    const struct {
        const char* text;
        double number;
    } cases[] = {{"2.3.1", 2.0000300001}, {"10", 10.0}, {"1.x.2", 1.0000000002}, {"", 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(AppNotification::versionNumber(QString::fromLatin1(c.text)), c.number);
    }
}

TEST(AppNotificationVersionTest, RangesCompareVersionsPartByPartAsWholeNumbers) {
    const struct {
        const char* from;
        const char* to;
        const char* app;
        bool shown;
    } cases[] = {
        {"2.9", "", "2.10", true},        // 2.10 comes after 2.9
        {"2.10", "", "2.9.5", false},
        {"", "3.0", "3.0.0", true},       // missing parts are zeros
        {"", "3.0", "3.0.1", false},
        {"1.2", "1.4", "1.3.7", true},
        {"1.100000", "", "1.99999", false}, // the stored numbers would call these equal
        {"1.x", "", "0.1", true},         // an unreadable bound counts as none
        {"", "", "anything", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " .. " + c.to + " for " + c.app);
        AppNotification notification;
        notification.appVersionFromText = QString::fromLatin1(c.from);
        notification.appVersionToText = QString::fromLatin1(c.to);
        EXPECT_EQ(notification.isForAppVersion(QString::fromLatin1(c.app)), c.shown);
    }
}

} // namespace
