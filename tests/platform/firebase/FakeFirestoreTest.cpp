#include "FakeFirebaseAuth.h"
#include "FakeFirestore.h"

#include <gtest/gtest.h>

namespace {

struct Heard {
    std::vector<QuerySnapshot> snapshots;
    std::vector<FirebaseError> errors;
};

QuerySnapshotListener recordInto(Heard& heard) {
    return [&heard](const std::optional<QuerySnapshot>& snapshot, const std::optional<FirebaseError>& error) {
        if (snapshot)
            heard.snapshots.push_back(*snapshot);
        if (error)
            heard.errors.push_back(*error);
    };
}

TEST(FakeFirestoreTest, ACollectionListenerHearsTheContentsThenEachChange) {
    FakeFirestore store;
    store.setDocument(QStringLiteral("nc_mac/one"), {{"title", "One"}});
    store.setDocument(QStringLiteral("nc_mac/two"), {{"title", "Two"}});
    store.setDocument(QStringLiteral("elsewhere/x"), {{"title", "X"}});
    Heard heard;
    ListenerRegistration registration = store.collection(QStringLiteral("nc_mac")).addSnapshotListener(recordInto(heard));
    EXPECT_TRUE(heard.snapshots.empty()) << "answers come on the event loop";
    store.flush();
    ASSERT_EQ(heard.snapshots.size(), 1u);
    EXPECT_EQ(heard.snapshots[0].documentChanges().size(), 2);
    EXPECT_EQ(heard.snapshots[0].documentChanges()[0].type(), DocumentChange::Type::Added);

    store.setDocument(QStringLiteral("nc_mac/one"), {{"title", "One again"}});
    store.removeDocument(QStringLiteral("nc_mac/two"));
    store.flush();
    ASSERT_EQ(heard.snapshots.size(), 2u);
    const QList<DocumentChange>& changes = heard.snapshots[1].documentChanges();
    ASSERT_EQ(changes.size(), 2);
    EXPECT_EQ(changes[0].type(), DocumentChange::Type::Removed);
    EXPECT_EQ(changes[0].document().documentID(), QStringLiteral("two"));
    EXPECT_EQ(changes[1].type(), DocumentChange::Type::Modified);
    EXPECT_EQ(changes[1].document().value(QStringLiteral("title")), QVariant(QStringLiteral("One again")));

    registration.remove();
    store.setDocument(QStringLiteral("nc_mac/three"), {});
    store.flush();
    EXPECT_EQ(heard.snapshots.size(), 2u);
    EXPECT_EQ(store.activeListenerCount(), 0);
}

TEST(FakeFirestoreTest, AFailedListenerHearsOneErrorAndEnds) {
    FakeFirestore store;
    Heard heard;
    ListenerRegistration registration = store.collection(QStringLiteral("nc_mac")).addSnapshotListener(recordInto(heard));
    store.flush();
    store.failListeners(QStringLiteral("nc_mac"), FirebaseError::firestore(FirebaseError::Unavailable, "down"));
    store.flush();
    store.setDocument(QStringLiteral("nc_mac/one"), {});
    store.flush();
    EXPECT_EQ(heard.snapshots.size(), 1u);
    ASSERT_EQ(heard.errors.size(), 1u);
    EXPECT_EQ(heard.errors[0].code(), FirebaseError::Unavailable);
    EXPECT_FALSE(registration.isActive());
    EXPECT_EQ(store.activeListenerCount(QStringLiteral("nc_mac")), 0);
}

TEST(FakeFirestoreTest, AnInvalidPathAnswersInvalidArgument) {
    FakeFirestore store;
    Heard heard;
    store.collection(QStringLiteral("users//vpn_accounts")).addSnapshotListener(recordInto(heard));
    store.collection(QStringLiteral("reasons_dislike/mac")).addSnapshotListener(recordInto(heard));
    QCoreApplication::processEvents();
    ASSERT_EQ(heard.errors.size(), 2u);
    EXPECT_EQ(heard.errors[0].code(), FirebaseError::InvalidArgument);
    EXPECT_EQ(store.listenCount(QStringLiteral("reasons_dislike/mac")), 0);
}

TEST(FakeFirestoreTest, ADocumentListenerHearsMissingThenTheDocumentAndCacheFlipsWhenAskedFor) {
    FakeFirestore store;
    std::vector<DocumentSnapshot> plain, withMetadata;
    const DocumentReference reference = store.document(QStringLiteral("reasons_dislike/mac"));
    reference.addSnapshotListener([&](const std::optional<DocumentSnapshot>& s, const std::optional<FirebaseError>&) {
        plain.push_back(*s);
    });
    reference.addSnapshotListener(MetadataChanges::Include,
                                  [&](const std::optional<DocumentSnapshot>& s, const std::optional<FirebaseError>&) {
                                      withMetadata.push_back(*s);
                                  });
    store.flush();
    store.setDocument(QStringLiteral("reasons_dislike/mac"), {{"reasons", QVariantList{}}});
    store.flush();
    store.setFromCache(true);
    store.flush();
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_FALSE(plain[0].exists());
    EXPECT_TRUE(plain[1].exists());
    ASSERT_EQ(withMetadata.size(), 3u);
    EXPECT_TRUE(withMetadata[2].isFromCache());
}

TEST(FakeFirebaseAuthTest, SignsInWithAnyTokenButARejectedOne) {
    FakeFirebaseAuth auth;
    auth.rejectToken(QStringLiteral("stale"));
    std::vector<std::optional<FirebaseError>> results;
    auth.signInWithCustomToken(QStringLiteral("stale"), [&](const auto& error) { results.push_back(error); });
    auth.flush();
    EXPECT_FALSE(auth.currentUser());
    auth.signInWithCustomToken(QStringLiteral("fresh"), [&](const auto& error) { results.push_back(error); });
    auth.flush();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0]->code(), FirebaseError::InvalidCustomToken);
    EXPECT_FALSE(results[1]);
    EXPECT_TRUE(auth.currentUser());
    EXPECT_FALSE(auth.signOut());
    EXPECT_FALSE(auth.currentUser());
}

} // namespace
