// What the Firebase service's four listeners change locally.
#include "FirebaseServiceFixture.h"

#include "BroadcastNotificationStore.h"

namespace {

using FirebaseServiceSnapshotsTest = FirebaseServiceFixture;

const QString kAccountDocument = QStringLiteral("users/u1/vpn_accounts/hvdemo01");

QDateTime at(int minute) { return QDateTime(QDate(2026, 12, 13), QTime(6, minute), Qt::UTC); }

// The flag goes up only when the account document's "updated_on" moves
// forward, never for the first snapshot after a sign-in.
TEST_F(FirebaseServiceSnapshotsTest, PasswordChangedOnlyWhenUpdatedOnIncreases) {
    firestore.setDocument(kAccountDocument, {{"updated_on", at(10)}});
    int posted = 0;
    auto observation = stores.center.addObserver(QString::fromLatin1(PreservedPreferences::PasswordChangedNotification),
                                                 [&](const Notification&) { ++posted; });
    signInToFirebase();
    struct Step {
        const char* name;
        QVariantMap fields;
        bool flagged;
    };
    const Step steps[] = {
        {"the same time with another field", {{"updated_on", at(10)}, {"note", "x"}}, false},
        {"an earlier time", {{"updated_on", at(5)}}, false},
        {"a text", {{"updated_on", "2026-12-13T07:00:00Z"}}, false},
        {"no field", {{"note", "y"}}, false},
        {"a later time", {{"updated_on", at(20)}}, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        firestore.setDocument(kAccountDocument, step.fields);
        settle();
        EXPECT_EQ(stores.preservedPreferences().passwordChanged(), step.flagged);
        EXPECT_EQ(posted, step.flagged ? 1 : 0);
    }

    // Signing in again re-reads the document: no change, no flag.
    stores.preservedPreferences().setPasswordChanged(false);
    posted = 0;
    service().signOut();
    service().signIn(QStringLiteral("stored"));
    settle();
    EXPECT_FALSE(stores.preservedPreferences().passwordChanged());
    EXPECT_EQ(posted, 0);
}

// The last "updated_on" outlives the program: a password changed while it
// was closed is flagged at the next start; the first value an account ever
// shows is only stored.
TEST_F(FirebaseServiceSnapshotsTest, PasswordChangedWhileClosedIsFlaggedAtTheNextStart) {
    struct Step {
        const char* name;
        QString account;
        QDateTime updatedOn;
        bool flagged;
    };
    const QString other = QStringLiteral("users/u1/vpn_accounts/hvdemo02");
    const Step steps[] = {
        {"first start", kAccountDocument, at(10), false},
        {"unchanged while closed", kAccountDocument, at(10), false},
        {"changed while closed", kAccountDocument, at(30), true},
        {"another account's first value", other, at(40), false},
        {"the first account again, unchanged", kAccountDocument, at(30), false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        endService();
        auth.signOut();
        stores.preservedPreferences().setPasswordChanged(false);
        stores.signIn(step.account.section(QLatin1Char('/'), -1), 1);
        user().setUuid(QStringLiteral("u1"));
        firestore.setDocument(step.account, {{"updated_on", step.updatedOn}});
        signInToFirebase();
        EXPECT_EQ(stores.preservedPreferences().passwordChanged(), step.flagged);
    }
}

TEST_F(FirebaseServiceSnapshotsTest, BroadcastsAreMirroredAndARemovalDeletesTheRow) {
    firestore.setDocument(QStringLiteral("nc_mac/one"), {{"title", "One"}});
    firestore.setDocument(QStringLiteral("nc_mac/two"), {{"title", "Two"}});
    signInToFirebase();
    BroadcastNotificationStore mirror(data, user(), tracker(), clock);
    EXPECT_EQ(mirror.notifications().size(), 2u);
    EXPECT_EQ(countTracked(QStringLiteral("app_receive_notification")), 2);

    firestore.removeDocument(QStringLiteral("nc_mac/one"));
    settle();
    const std::vector<AppNotification> left = mirror.notifications();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left.front().id, QStringLiteral("two"));
    EXPECT_FALSE(data.managedObjectContext().hasChanges()) << "the store is saved";
}

// A fresh installation takes its first, cached, snapshot; after that cached
// snapshots are ignored until an account switch lets one in again.
TEST_F(FirebaseServiceSnapshotsTest, CachedBroadcastSnapshotsAreTakenOnlyWhenLetIn) {
    firestore.setFromCache(true);
    firestore.setDocument(QStringLiteral("nc_mac/first"), {{"title", "First"}});
    signInToFirebase();
    BroadcastNotificationStore mirror(data, user(), tracker(), clock);
    EXPECT_EQ(mirror.notifications().size(), 1u) << "the first cached snapshot of a fresh installation";

    firestore.setDocument(QStringLiteral("nc_mac/second"), {{"title", "Second"}});
    settle();
    EXPECT_EQ(mirror.notifications().size(), 1u) << "a later cached snapshot";

    firestore.setFromCache(false);
    firestore.setDocument(QStringLiteral("nc_mac/third"), {{"title", "Third"}});
    settle();
    EXPECT_EQ(mirror.notifications().size(), 2u) << "from the server again";
}

TEST_F(FirebaseServiceSnapshotsTest, DislikeReasonsReplaceTheStoredListOrAreReported) {
    firestore.setDocument(QStringLiteral("reasons_dislike/mac"),
                          {{"reasons", QVariantList{QVariantMap{{"title", "Drops"},
                                                                {"subtitle", "It drops"},
                                                                {"placeholder", "When?"},
                                                                {"isReasonRequired", true},
                                                                {"action", "live_chat"},
                                                                {"slug", "drops"}}}}});
    signInToFirebase();
    std::optional<QList<DislikeReason>> stored = DislikeReasoner::load(dislikes);
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 1);
    EXPECT_EQ(stored->first().title, QStringLiteral("Drops"));
    EXPECT_EQ(countTracked(QStringLiteral("app_fail_parse_dislike_reasons")), 0);

    // A missing document does not read either.
    firestore.removeDocument(QStringLiteral("reasons_dislike/mac"));
    settle();
    for (const QVariantMap& bad : {QVariantMap{{"reasons", "none"}},
                                   QVariantMap{{"reasons", QVariantList{QVariantMap{{"title", "no subtitle"}}}}},
                                   QVariantMap{{"other", 1}}}) {
        firestore.setDocument(QStringLiteral("reasons_dislike/mac"), bad);
        settle();
    }
    EXPECT_EQ(countTracked(QStringLiteral("app_fail_parse_dislike_reasons")), 4);
    ASSERT_EQ(errors->errors.size(), 4u);
    EXPECT_EQ(errors->errors[0].domain, QLatin1String(FirebaseSnapshotHandlers::DislikeReasonsErrorDomain));
    stored = DislikeReasoner::load(dislikes);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->first().title, QStringLiteral("Drops")) << "the stored list stays";
}

TEST_F(FirebaseServiceSnapshotsTest, TroubleshootDocumentsFillAndEmptyTheErrorCatalogue) {
    signInToFirebase();
    firestore.setDocument(QStringLiteral("troubleshoot_mac/e701"),
                          {{"domain", "keel"}, {"code", 701}, {"title", "Expired"}, {"message", "Renew"}});
    settle();
    EXPECT_EQ(AppError::find(701, data.managedObjectContext()).title, QStringLiteral("Expired"));
    EXPECT_FALSE(data.managedObjectContext().hasChanges());

    firestore.removeDocument(QStringLiteral("troubleshoot_mac/e701"));
    settle();
    EXPECT_EQ(AppError::find(701, data.managedObjectContext()).title, QStringLiteral("Cannot Connect"));
}

} // namespace
