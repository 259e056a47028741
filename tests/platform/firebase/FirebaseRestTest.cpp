#include "FakeBackend.h"
#include "FirebaseRestAuth.h"
#include "FirebaseRoutes.h"
#include "FirestoreRestClient.h"
#include "FirestoreValueCodec.h"
#include "ManualClock.h"
#include "WaitUntil.h"

#include <QDir>
#include <QJsonArray>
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

QString listPath(const char* collection) {
    return QStringLiteral("/v1/projects/%1/databases/(default)/documents/%2")
        .arg(QLatin1String(FirebaseRoutes::DefaultProjectId), QLatin1String(collection));
}

// One listed document of "nc_mac" as the REST interface writes it.
QJsonObject listed(const QString& id) {
    return FirestoreValueCodec::encodeDocument(
        DocumentSnapshot(*FirestorePath::fromString(QStringLiteral("nc_mac/") + id), {{"title", id}},
                         QDateTime(QDate(2027, 1, 2), QTime(3, 4), Qt::UTC)),
        QStringLiteral("projects/%1/databases/(default)").arg(QLatin1String(FirebaseRoutes::DefaultProjectId)) +
            QStringLiteral("/documents"));
}

ScriptedResponse page(const QJsonArray& documents, const QString& nextPageToken = {}) {
    QJsonObject body{{QStringLiteral("documents"), documents}};
    if (!nextPageToken.isEmpty())
        body.insert(QStringLiteral("nextPageToken"), nextPageToken);
    return ScriptedResponse::withJson(200, QJsonDocument(body));
}

// The replies "nc_mac" gives next, one a request, in place of any scripted before.
void scriptListing(FakeBackend& backend, const std::vector<ScriptedResponse>& replies) {
    backend.clearScript();
    for (const ScriptedResponse& reply : replies)
        backend.replyWith(listPath("nc_mac"), reply);
}

// An answer a few bytes over what one answer may be.
QByteArray overTheByteCap() {
    QByteArray huge = R"({"documents": [], "padding": ")";
    huge.append(QByteArray(FirebaseHttp::MaxReplyBytes, 'x'));
    huge.append(R"("})");
    return huge;
}

// A page padded to three MiB: two fit in one reading, three do not.
ScriptedResponse padded(const QJsonArray& documents, const QString& nextPageToken = {}) {
    QJsonObject body{{QStringLiteral("documents"), documents},
                     {QStringLiteral("padding"), QString(3 * 1024 * 1024, QLatin1Char('x'))}};
    if (!nextPageToken.isEmpty())
        body.insert(QStringLiteral("nextPageToken"), nextPageToken);
    return ScriptedResponse::withJson(200, QJsonDocument(body));
}

TEST_F(FirebaseRestTest, ListingsThatDoNotReadTable) {
    QJsonObject unreadable = listed(QStringLiteral("bad"));
    unreadable.insert(QStringLiteral("fields"), QJsonObject{{"title", QJsonObject{{"noSuchValue", 1}}}});
    QJsonObject elsewhere = listed(QStringLiteral("stray"));
    elsewhere.insert(QStringLiteral("name"), elsewhere.value(QStringLiteral("name")).toString().replace(
                                                 QStringLiteral("/nc_mac/"), QStringLiteral("/troubleshoot_mac/")));
    QJsonArray tooMany;
    for (int i = 0; i <= FirestoreRestClient::PageSize; ++i)
        tooMany.append(listed(QStringLiteral("n%1").arg(i)));
    const QByteArray huge = overTheByteCap();

    struct Case {
        const char* name;
        std::vector<ScriptedResponse> replies;
        QStringList ids;                          // what the reading delivers
        std::optional<int> error;  // or how it fails
        int requests;
    };
    const std::vector<Case> cases{
        {"one unreadable document among good ones",
         {page({listed(QStringLiteral("one")), unreadable, elsewhere, listed(QStringLiteral("two"))})},
         {"one", "two"}, std::nullopt, 1},
        {"more documents than a page holds", {page(tooMany)}, {}, FirebaseError::DataLoss, 1},
        {"a page token that comes again",
         {page({listed(QStringLiteral("one"))}, QStringLiteral("t1")),
          page({listed(QStringLiteral("two"))}, QStringLiteral("t2")),
          page({listed(QStringLiteral("three"))}, QStringLiteral("t1"))},
         {}, FirebaseError::DataLoss, 3},
        {"the same page token at once", {page({}, QStringLiteral("t")), page({}, QStringLiteral("t"))}, {},
         FirebaseError::DataLoss, 2},
        {"an answer over the byte cap", {ScriptedResponse::withStatus(200, huge)}, {},
         FirebaseError::OutOfRange, 1},
        {"pages that add up to more than one reading takes",
         {padded({listed(QStringLiteral("one"))}, QStringLiteral("t1")),
          padded({listed(QStringLiteral("two"))}, QStringLiteral("t2")),
          padded({listed(QStringLiteral("three"))})},
         {}, FirebaseError::OutOfRange, 3},
        {"pages that add up to less than that", {padded({listed(QStringLiteral("one"))}, QStringLiteral("t1")),
          padded({listed(QStringLiteral("two"))})},
         {"one", "two"}, std::nullopt, 2},
    };
    signInAsDemo();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scriptListing(backend, c.replies);
        const int before = int(backend.requestsTo(listPath("nc_mac")).size());
        std::optional<std::pair<std::optional<QuerySnapshot>, std::optional<FirebaseError>>> read;
        firestore.collection(QStringLiteral("nc_mac"))
            .getDocuments([&](const std::optional<QuerySnapshot>& s, const std::optional<FirebaseError>& e) {
                read.emplace(s, e);
            });
        ASSERT_TRUE(waitUntil([&] { return read.has_value(); }));
        EXPECT_EQ(int(backend.requestsTo(listPath("nc_mac")).size()) - before, c.requests);
        if (c.error) {
            EXPECT_FALSE(read->first);
            if (read->second) {
                EXPECT_EQ(read->second->code(), *c.error);
            } else {
                ADD_FAILURE() << "no error";
            }
            continue;
        }
        if (!read->first) {
            ADD_FAILURE() << "no snapshot";
            continue;
        }
        QStringList ids;
        for (const DocumentSnapshot& document : read->first->documents())
            ids << document.documentID();
        EXPECT_EQ(ids, c.ids);
    }
}

// A reading that fails for what the answer is, not for the network or the
// service's load, would fail the same way every time: the listener is told
// and polls no more. A busy service (429) is still tried again.
TEST_F(FirebaseRestTest, AReadingThatCannotSucceedEndsTheListenerAndIsNotTriedAgain) {
    const QByteArray huge = overTheByteCap();
    struct Case {
        const char* name;
        std::vector<ScriptedResponse> replies;
        int code;
    };
    const std::vector<Case> cases{
        {"an answer that is not JSON", {ScriptedResponse::withStatus(200, "{\"documents\": [")},
         FirebaseError::DataLoss},
        {"a page token that comes again",
         {page({listed(QStringLiteral("one"))}, QStringLiteral("t1")), page({}, QStringLiteral("t1"))},
         FirebaseError::DataLoss},
        {"an answer over the byte cap", {ScriptedResponse::withStatus(200, huge)}, FirebaseError::OutOfRange},
        {"pages over the reading's byte bound",
         {padded({}, QStringLiteral("t1")), padded({}, QStringLiteral("t2")), padded({})},
         FirebaseError::OutOfRange},
    };
    signInAsDemo();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scriptListing(backend, c.replies);
        Heard heard;
        ListenerRegistration registration =
            firestore.collection(QStringLiteral("nc_mac")).addSnapshotListener(heard.listener());
        ASSERT_TRUE(waitUntil([&] { return !heard.errors.empty(); }));
        EXPECT_EQ(heard.errors.front().code(), c.code);
        EXPECT_FALSE(heard.errors.front().isTransient());
        EXPECT_EQ(firestore.activeListenerCount(), 0);
        const int requests = int(backend.requestsTo(listPath("nc_mac")).size());
        clock.advance(FirestoreRestClient::MaxRetryDelay * 3);
        QCoreApplication::processEvents();
        EXPECT_EQ(int(backend.requestsTo(listPath("nc_mac")).size()), requests) << "read again";
        EXPECT_EQ(heard.errors.size(), 1u);
    }

    // A busy service is another matter: it may answer later.
    backend.clearScript();
    backend.failWithStatus(listPath("nc_mac"), 429);
    Heard heard;
    ListenerRegistration registration =
        firestore.collection(QStringLiteral("nc_mac")).addSnapshotListener(heard.listener());
    nextPoll(FirestoreRestClient::FirstRetryDelay);
    ASSERT_TRUE(waitUntil([&] { return heard.snapshots.size() == 1; }));
    EXPECT_TRUE(heard.errors.empty());
    registration.remove();
}

// A sign-in that begins while an ID-token refresh is under way replaces
// that refresh: its callers get the new session's token, and so do the
// callers after them.
TEST_F(FirebaseRestTest, ASignInDuringARefreshAnswersItsCallersAndLaterOnes) {
    signInAsDemo();
    backend.delay(QStringLiteral("/v1/token"), std::chrono::minutes(10));
    std::vector<std::optional<QString>> tokens;
    const auto record = [&tokens](const std::optional<QString>& token, const std::optional<FirebaseError>&) {
        tokens.push_back(token);
    };
    auth.getIdToken(true, record);
    auth.getIdToken(false, record);
    ASSERT_TRUE(waitUntil([&] { return backend.requestsTo(QStringLiteral("/v1/token")).size() == 1; }));
    signInAsDemo();
    ASSERT_TRUE(waitUntil([&] { return tokens.size() == 2; }));
    EXPECT_TRUE(tokens[0] && !tokens[0]->isEmpty());
    EXPECT_EQ(tokens[0], tokens[1]);
    auth.getIdToken(false, record);
    ASSERT_TRUE(waitUntil([&] { return tokens.size() == 3; }));
    EXPECT_EQ(tokens[2], tokens[0]);
}

// A sign-in that fails meanwhile leaves the earlier session in place: its
// refresh is made again for the callers that waited.
TEST_F(FirebaseRestTest, AFailedSignInDuringARefreshRefreshesAgainForItsCallers) {
    signInAsDemo();
    backend.delay(QStringLiteral("/v1/token"), std::chrono::minutes(10));
    std::vector<std::optional<QString>> tokens;
    auth.getIdToken(true, [&tokens](const std::optional<QString>& token, const std::optional<FirebaseError>&) {
        tokens.push_back(token);
    });
    ASSERT_TRUE(waitUntil([&] { return backend.requestsTo(QStringLiteral("/v1/token")).size() == 1; }));
    backend.clearScript();
    ASSERT_TRUE(signIn(QStringLiteral("not-a-custom-token")));
    ASSERT_TRUE(waitUntil([&] { return tokens.size() == 1; }));
    EXPECT_TRUE(tokens[0] && !tokens[0]->isEmpty());
    EXPECT_EQ(backend.requestsTo(QStringLiteral("/v1/token")).size(), 2);
    EXPECT_EQ(auth.currentUser()->uid(), demoUuid());
}

// Quitting while requests are under way: neither client is called back
// half-destroyed (ASan in the test build catches a use after free).
TEST_F(FirebaseRestTest, ClientsEndWithRequestsUnderWay) {
    backend.firestore().setDocument(QStringLiteral("nc_mac/one"), {{"title", "One"}});
    backend.delay(QStringLiteral("/v1/token"), std::chrono::minutes(10));
    backend.delay(listPath("nc_mac"), std::chrono::minutes(10));
    auto ownAuth = std::make_unique<FirebaseRestAuth>(options, network, FakeBackend::sslConfiguration(), clock);
    auto ownFirestore =
        std::make_unique<FirestoreRestClient>(options, *ownAuth, network, FakeBackend::sslConfiguration(), clock);
    std::optional<std::optional<FirebaseError>> signedIn;
    ownAuth->signInWithCustomToken(backend.issueFirebaseCustomToken(QLatin1String(kDemo)),
                                   [&](const std::optional<FirebaseError>& e) { signedIn = e; });
    ASSERT_TRUE(waitUntil([&] { return signedIn.has_value(); }));
    Heard heard;
    ownFirestore->collection(QStringLiteral("nc_mac")).addSnapshotListener(heard.listener());
    ASSERT_TRUE(waitUntil([&] { return backend.requestsTo(listPath("nc_mac")).size() == 1; }));
    // A forced refresh whose waiting caller is a document reading.
    backend.firebase().expireIdTokens();
    ownFirestore->document(QStringLiteral("reasons_dislike/mac")).getDocument([](const auto&, const auto&) {});
    ASSERT_TRUE(waitUntil([&] { return backend.requestsTo(QStringLiteral("/v1/token")).size() == 1; }));
    // The application's order: the document store first, then Auth.
    ownFirestore.reset();
    ownAuth.reset();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(heard.snapshots.empty());
    EXPECT_TRUE(heard.errors.empty());
}

} // namespace
