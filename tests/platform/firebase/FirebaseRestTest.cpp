#include "FakeBackend.h"
#include "FirebaseRestAuth.h"
#include "FirebaseRoutes.h"
#include "FirestoreRestClient.h"
#include "ManualClock.h"
#include "WaitUntil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr const char* kDemo = "demo@harborline.test";

// A REST client pair pointed at the fake back end, with a hand-driven clock
// for the polling timers.
class FirebaseRestTest : public ::testing::Test {
protected:
    FirebaseRestTest()
        : backend(backendOptions(folder.path())), options(authority(), authority(), authority(), QLatin1String(FirebaseRoutes::DefaultProjectId),
                  QLatin1String(FirebaseRoutes::DefaultApiKey)),
          auth(options, network, FakeBackend::sslConfiguration(), clock),
          firestore(options, auth, network, FakeBackend::sslConfiguration(), clock) {}

    static FakeBackend::Options backendOptions(const QString& firestoreFolder) {
        FakeBackend::Options options;
        options.firestoreFolder = firestoreFolder;
        return options;
    }

    QString authority() const { return QStringLiteral("127.0.0.1:%1").arg(backend.port()); }

    std::optional<FirebaseError> signIn(const QString& token) {
        std::optional<std::optional<FirebaseError>> result;
        auth.signInWithCustomToken(token, [&](const std::optional<FirebaseError>& error) { result = error; });
        EXPECT_TRUE(waitUntil([&] { return result.has_value(); }));
        return result.value_or(FirebaseError::auth(FirebaseError::InternalError, QStringLiteral("no answer")));
    }

    void signInAsDemo() { ASSERT_FALSE(signIn(backend.issueFirebaseCustomToken(QLatin1String(kDemo)))); }

    // Waits for the listeners' next timer (the answer of the last reading
    // sets it), moves the clock there and waits for the reading's request.
    void nextPoll(std::chrono::milliseconds delay = FirestoreRestClient::PollInterval) {
        ASSERT_TRUE(waitUntil([&] { return clock.pendingCount() > 0; }));
        const int before = backend.requestCount();
        clock.advance(delay);
        ASSERT_TRUE(backend.waitForRequests(before + 1));
    }

    QString demoUuid() { return backend.accounts().userByEmail(QLatin1String(kDemo))->uuid; }

    QTemporaryDir folder;
    FakeBackend backend;
    ManualClock clock;
    QNetworkAccessManager network;
    FirebaseOptions options;
    FirebaseRestAuth auth;
    FirestoreRestClient firestore;
};

struct Heard {
    std::vector<QuerySnapshot> snapshots;
    std::vector<FirebaseError> errors;

    QuerySnapshotListener listener() {
        return [this](const std::optional<QuerySnapshot>& snapshot, const std::optional<FirebaseError>& error) {
            if (snapshot)
                snapshots.push_back(*snapshot);
            if (error)
                errors.push_back(*error);
        };
    }
};

QStringList describe(const QuerySnapshot& snapshot) {
    QStringList out;
    for (const DocumentChange& change : snapshot.documentChanges()) {
        static const char* const kinds[] = {"added", "modified", "removed"};
        out.append(QLatin1String(kinds[int(change.type())]) + QLatin1Char(' ') + change.document().documentID());
    }
    return out;
}

TEST_F(FirebaseRestTest, TheCustomTokenExchangeSignsInAsTheTokensUserAndRefusesStaleTokensAndWrongKeys) {
    signInAsDemo();
    ASSERT_TRUE(auth.currentUser());
    EXPECT_EQ(auth.currentUser()->uid(), demoUuid());

    const QString stale = backend.issueFirebaseCustomToken(QLatin1String(kDemo));
    backend.expireFirebaseCustomTokens();
    std::optional<FirebaseError> error = signIn(stale);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), FirebaseError::InvalidCustomToken);

    FirebaseRestAuth wrongKey(FirebaseOptions(authority(), authority(), authority(), QStringLiteral("p"),
                                              QStringLiteral("not-the-key")),
                              network, FakeBackend::sslConfiguration(), clock);
    std::optional<std::optional<FirebaseError>> result;
    wrongKey.signInWithCustomToken(backend.issueFirebaseCustomToken(QLatin1String(kDemo)),
                                   [&](const std::optional<FirebaseError>& e) { result = e; });
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    ASSERT_TRUE(*result);
    EXPECT_EQ((*result)->code(), FirebaseError::InvalidApiKey);
}

TEST_F(FirebaseRestTest, SignOutClearsTheUserAndItsIdToken) {
    signInAsDemo();
    EXPECT_FALSE(auth.signOut());
    EXPECT_FALSE(auth.currentUser());
    std::optional<std::optional<QString>> token;
    auth.getIdToken(false, [&](const std::optional<QString>& t, const std::optional<FirebaseError>&) { token = t; });
    ASSERT_TRUE(waitUntil([&] { return token.has_value(); }));
    EXPECT_FALSE(*token);
}

TEST_F(FirebaseRestTest, PollingReportsAddedThenModifiedAndRemovedDocuments) {
    backend.firestore().setDocument(QStringLiteral("nc_mac/one"), {{"title", "One"}});
    backend.firestore().setDocument(QStringLiteral("nc_mac/two"), {{"title", "Two"}});
    signInAsDemo();
    Heard heard;
    ListenerRegistration registration = firestore.collection(QStringLiteral("nc_mac")).addSnapshotListener(heard.listener());
    ASSERT_TRUE(waitUntil([&] { return heard.snapshots.size() == 1; }));
    EXPECT_EQ(describe(heard.snapshots[0]), (QStringList{"added one", "added two"}));
    EXPECT_FALSE(heard.snapshots[0].isFromCache());

    // Nothing changed: the next poll reports nothing.
    nextPoll();
    ASSERT_TRUE(waitUntil([&] { return clock.pendingCount() > 0; }));
    EXPECT_EQ(heard.snapshots.size(), 1u);

    backend.firestore().setDocument(QStringLiteral("nc_mac/one"), {{"title", "One, changed"}});
    backend.firestore().removeDocument(QStringLiteral("nc_mac/two"));
    backend.firestore().setDocument(QStringLiteral("nc_mac/three"), {{"created_at", QDateTime::currentDateTimeUtc()}});
    nextPoll();
    ASSERT_TRUE(waitUntil([&] { return heard.snapshots.size() == 2; }));
    EXPECT_EQ(describe(heard.snapshots[1]), (QStringList{"removed two", "added three", "modified one"}));
    EXPECT_EQ(heard.snapshots[1].documents().size(), 2);
    const QVariant created = heard.snapshots[1].documentChanges()[1].document().value(QStringLiteral("created_at"));
    EXPECT_EQ(created.typeId(), QMetaType::QDateTime) << "a timestamp stays a timestamp";
    EXPECT_TRUE(heard.errors.empty());

    registration.remove();
    EXPECT_EQ(firestore.activeListenerCount(), 0);
}

TEST_F(FirebaseRestTest, ListenersPauseWhileSignedOutAndResumeAtTheNextSignIn) {
    backend.firestore().setDocument(QStringLiteral("nc_mac/one"), {{"title", "One"}});
    Heard heard;
    firestore.collection(QStringLiteral("nc_mac")).addSnapshotListener(heard.listener());
    QCoreApplication::processEvents();
    EXPECT_EQ(firestore.pollingListenerCount(), 0) << "no polling before a sign-in";
    EXPECT_EQ(backend.requestCount(), 0);

    signInAsDemo();
    ASSERT_TRUE(waitUntil([&] { return heard.snapshots.size() == 1; }));
    auth.signOut();
    EXPECT_EQ(firestore.pollingListenerCount(), 0);
    const int requests = backend.requestCount();
    clock.advance(FirestoreRestClient::PollInterval * 3);
    QCoreApplication::processEvents();
    EXPECT_EQ(backend.requestCount(), requests) << "nothing is polled while signed out";

    backend.firestore().setDocument(QStringLiteral("nc_mac/two"), {{"title", "Two"}});
    signInAsDemo();
    ASSERT_TRUE(waitUntil([&] { return heard.snapshots.size() == 2; }));
    EXPECT_EQ(describe(heard.snapshots[1]), (QStringList{"added two"}));
}

TEST_F(FirebaseRestTest, ATransientFailureIsTriedAgainLaterWithoutTellingTheListener) {
    backend.firestore().setDocument(QStringLiteral("nc_mac/one"), {{"title", "One"}});
    signInAsDemo();
    const QString listPath = QStringLiteral("/v1/projects/%1/databases/(default)/documents/nc_mac")
                                 .arg(QLatin1String(FirebaseRoutes::DefaultProjectId));
    backend.failWithStatus(listPath, 503, 2);
    Heard heard;
    firestore.collection(QStringLiteral("nc_mac")).addSnapshotListener(heard.listener());
    nextPoll(FirestoreRestClient::FirstRetryDelay);
    EXPECT_EQ(backend.requestsTo(listPath).size(), 2);
    // The second failure doubles the delay: the first delay is not enough.
    ASSERT_TRUE(waitUntil([&] { return clock.pendingCount() > 0; }));
    clock.advance(FirestoreRestClient::FirstRetryDelay);
    QCoreApplication::processEvents();
    EXPECT_EQ(backend.requestsTo(listPath).size(), 2);
    clock.advance(FirestoreRestClient::FirstRetryDelay);
    ASSERT_TRUE(waitUntil([&] { return heard.snapshots.size() == 1; }));
    EXPECT_TRUE(heard.errors.empty());
}

TEST_F(FirebaseRestTest, AnExpiredIdTokenIsRefreshedOnceAndTheReadingGoesOn) {
    backend.firestore().setDocument(QStringLiteral("reasons_dislike/mac"), {{"reasons", QVariantList{}}});
    signInAsDemo();
    backend.firebase().expireIdTokens();
    std::optional<DocumentSnapshot> read;
    firestore.document(QStringLiteral("reasons_dislike/mac"))
        .getDocument([&](const std::optional<DocumentSnapshot>& s, const std::optional<FirebaseError>&) { read = s; });
    ASSERT_TRUE(waitUntil([&] { return read.has_value(); }));
    EXPECT_TRUE(read->exists());
    EXPECT_EQ(backend.firebase().refreshCount(), 1);
}

TEST_F(FirebaseRestTest, AnotherUsersDocumentsEndTheListenerWithPermissionDenied) {
    signInAsDemo();
    std::vector<FirebaseError> errors;
    ListenerRegistration registration =
        firestore.document(QStringLiteral("users/someone-else/vpn_accounts/hvdemo01"))
            .addSnapshotListener([&](const std::optional<DocumentSnapshot>&, const std::optional<FirebaseError>& e) {
                if (e)
                    errors.push_back(*e);
            });
    ASSERT_TRUE(waitUntil([&] { return !errors.empty(); }));
    EXPECT_EQ(errors[0].code(), FirebaseError::PermissionDenied);
    EXPECT_FALSE(registration.isActive());
    EXPECT_EQ(firestore.activeListenerCount(), 0);
}

TEST_F(FirebaseRestTest, ADocumentListenerSeesItAppearAndIdsTravelPercentEncoded) {
    signInAsDemo();
    const QString path = QStringLiteral("users/%1/vpn_accounts/hv demo+01@x").arg(demoUuid());
    std::vector<DocumentSnapshot> seen;
    firestore.document(path).addSnapshotListener(
        [&](const std::optional<DocumentSnapshot>& s, const std::optional<FirebaseError>&) { seen.push_back(*s); });
    ASSERT_TRUE(waitUntil([&] { return seen.size() == 1; }));
    EXPECT_FALSE(seen[0].exists());
    backend.firestore().setDocument(path, {{"updated_on", QDateTime::currentDateTimeUtc()}});
    nextPoll();
    ASSERT_TRUE(waitUntil([&] { return seen.size() == 2; }));
    EXPECT_TRUE(seen[1].exists());
    EXPECT_EQ(seen[1].documentID(), QStringLiteral("hv demo+01@x"));
    const QList<RecordedRequest> requests = backend.requests();
    EXPECT_TRUE(requests.last().path.endsWith(QStringLiteral("/vpn_accounts/hv demo+01@x")));
}

TEST_F(FirebaseRestTest, ALongCollectionIsReadPageByPage) {
    for (int i = 0; i < FirestoreRestClient::PageSize + 5; ++i)
        backend.firestore().setDocument(QStringLiteral("troubleshoot_mac/e%1").arg(i, 4, 10, QLatin1Char('0')),
                                        {{"code", i}});
    signInAsDemo();
    std::optional<QuerySnapshot> read;
    firestore.collection(QStringLiteral("troubleshoot_mac"))
        .getDocuments([&](const std::optional<QuerySnapshot>& s, const std::optional<FirebaseError>&) { read = s; });
    ASSERT_TRUE(waitUntil([&] { return read.has_value(); }));
    EXPECT_EQ(read->count(), FirestoreRestClient::PageSize + 5);
    EXPECT_EQ(read->documents().last().value(QStringLiteral("code")), QVariant(qint64(FirestoreRestClient::PageSize + 4)));
}

// What scripts/firestore-doc does while the application runs: the files of
// the fake's folder change, the next poll reports it.
TEST_F(FirebaseRestTest, ChangesToTheFakesDocumentsFolderReachAListenerAtItsNextPoll) {
    const auto write = [this](const char* path, const QByteArray& json) {
        QDir().mkpath(QFileInfo(folder.filePath(QLatin1String(path))).path());
        QFile file(folder.filePath(QLatin1String(path)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(json);
    };
    write("nc_mac/welcome.json", R"({"title": "Welcome", "created_at": {"$timestamp": "now"}})");
    signInAsDemo();
    Heard heard;
    firestore.collection(QStringLiteral("nc_mac")).addSnapshotListener(heard.listener());
    ASSERT_TRUE(waitUntil([&] { return heard.snapshots.size() == 1; }));
    EXPECT_EQ(describe(heard.snapshots[0]), (QStringList{"added welcome"}));

    write("nc_mac/welcome.json", R"({"title": "Welcome back"})");
    write("nc_mac/spring.json", R"({"title": "Spring"})");
    nextPoll();
    ASSERT_TRUE(waitUntil([&] { return heard.snapshots.size() == 2; }));
    EXPECT_EQ(describe(heard.snapshots[1]), (QStringList{"added spring", "modified welcome"}));

    QFile::remove(folder.filePath(QStringLiteral("nc_mac/welcome.json")));
    nextPoll();
    ASSERT_TRUE(waitUntil([&] { return heard.snapshots.size() == 3; }));
    EXPECT_EQ(describe(heard.snapshots[2]), (QStringList{"removed welcome"}));
}

} // namespace
