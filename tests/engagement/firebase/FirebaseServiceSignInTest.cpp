// Sign-in, account switches and sign-out of the Firebase service.
#include "FirebaseServiceFixture.h"

#include "ScreenNotificationNames.h"
#include "UserAuthentication.h"

namespace {

const QString kBroadcasts = QStringLiteral("nc_mac");
const QString kAccount = QStringLiteral("users/u1/vpn_accounts/hvdemo01");
const QString kReasons = QStringLiteral("reasons_dislike/mac");
const QString kTroubleshoot = QStringLiteral("troubleshoot_mac");

using FirebaseServiceSignInTest = FirebaseServiceFixture;

TEST_F(FirebaseServiceSignInTest, SignInUsesTheStoredTokenOrAsksTheBackEndForOne) {
    struct Case {
        const char* name;
        std::optional<QString> storedToken;
        std::optional<QString> uuid;
        QStringList triedTokens;
        int tokenRequests;
        QString requestedUuid;
        bool accountListener;
    };
    const Case cases[] = {
        {"a stored token", QStringLiteral("stored"), QStringLiteral("u1"), {"stored"}, 0, {}, true},
        {"no stored token", std::nullopt, QStringLiteral("u1"), {"issued-1"}, 1, QStringLiteral("u1"), true},
        {"no token and no uuid", std::nullopt, std::nullopt, {"issued-1"}, 1, QString(), false},
        {"a uuid of two segments", QStringLiteral("stored"), QStringLiteral("u1/x"), {"stored"}, 0, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        endService();
        tokenRequests.clear();
        auth.signOut();
        user().setFirestoreToken(c.storedToken);
        user().setUuid(c.uuid);
        int authChanges = 0;
        auto observation = stores.center.addObserver(QString::fromLatin1(ScreenNotificationNames::FirebaseAuthChange),
                                                     [&](const Notification&) { ++authChanges; });
        const int configuredBefore = bridge.configured;
        const QStringList triedBefore = auth.signInTokens();

        service().start();
        settle();

        EXPECT_EQ(auth.signInTokens().mid(triedBefore.size()), c.triedTokens);
        ASSERT_EQ(int(tokenRequests.size()), c.tokenRequests);
        if (c.tokenRequests > 0) {
            EXPECT_EQ(tokenRequests[0].uuid, c.requestedUuid) << "an absent uuid is sent as the empty text";
            EXPECT_EQ(tokenRequests[0].username, QStringLiteral("hvdemo01"));
            EXPECT_EQ(user().firestoreToken(), std::optional<QString>(QStringLiteral("issued-1")))
                << "the issued token is kept for the next start";
        }
        EXPECT_EQ(authChanges, 1);
        EXPECT_EQ(bridge.configured, configuredBefore + 1);
        EXPECT_EQ(firestore.activeListenerCount(kBroadcasts), 1);
        EXPECT_EQ(firestore.activeListenerCount(kReasons), 1);
        EXPECT_EQ(firestore.activeListenerCount(kTroubleshoot), 1);
        EXPECT_EQ(firestore.activeListenerCount(), c.accountListener ? 4 : 3)
            << "no account listener without a uuid and a VPN user name that stand as path segments";
    }
}

TEST_F(FirebaseServiceSignInTest, AFailedTokenRequestIsReportedAndNothingElseHappens) {
    nextTokenError = ReportedError{QStringLiteral("HarborlineVPNError"), -1009, QStringLiteral("offline")};
    service().start();
    settle();
    EXPECT_TRUE(auth.signInTokens().isEmpty());
    ASSERT_EQ(errors->errors.size(), 1u);
    EXPECT_EQ(errors->errors[0].code, -1009);
    EXPECT_EQ(firestore.activeListenerCount(), 0);
    clock.advance(std::chrono::minutes(10));
    settle();
    EXPECT_EQ(tokenRequests.size(), 1u) << "no retry";
}

// A stored token that Firebase no longer takes is replaced once, after a
// pause, by one from the back end.
TEST_F(FirebaseServiceSignInTest, AStaleStoredTokenIsReplacedOnceAfterAPause) {
    auth.rejectToken(QStringLiteral("stale"));
    user().setFirestoreToken(QStringLiteral("stale"));
    service().start();
    settle();
    EXPECT_TRUE(tokenRequests.empty());
    clock.advance(FirebaseService::StaleTokenRetryDelay - std::chrono::milliseconds(1));
    settle();
    EXPECT_TRUE(tokenRequests.empty()) << "not before the pause";
    clock.advance(std::chrono::milliseconds(1));
    settle();
    ASSERT_EQ(tokenRequests.size(), 1u);
    EXPECT_EQ(auth.signInTokens(), (QStringList{"stale", "issued-1"}));
    EXPECT_TRUE(auth.currentUser());
    EXPECT_EQ(user().firestoreToken(), std::optional<QString>(QStringLiteral("issued-1")));
    EXPECT_EQ(firestore.activeListenerCount(), 4);
}

TEST_F(FirebaseServiceSignInTest, AReplacementThatIsRefusedTooIsNotTriedAgain) {
    auth.rejectToken(QStringLiteral("stale"));
    auth.rejectToken(QStringLiteral("issued-1"));
    user().setFirestoreToken(QStringLiteral("stale"));
    service().start();
    settle();
    for (int i = 0; i < 5; ++i) {
        clock.advance(FirebaseService::StaleTokenRetryDelay);
        settle();
    }
    EXPECT_EQ(tokenRequests.size(), 1u);
    EXPECT_EQ(auth.signInTokens(), (QStringList{"stale", "issued-1"}));
    EXPECT_EQ(firestore.activeListenerCount(), 0);
}

TEST_F(FirebaseServiceSignInTest, AnAccountSwitchRetargetsTheListenersAndSignsInAgain) {
    struct Case {
        const char* name;
        std::optional<QString> token;
        int tokenRequests;
    };
    const Case cases[] = {{"with a stored token", QStringLiteral("other-token"), 0},
                          {"without a token: the whole sign-in road", std::nullopt, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        endService();
        tokenRequests.clear();
        stores.signIn(QStringLiteral("hvdemo01"), 1);
        signInToFirebase();
        const int removedBefore = bridge.removed;
        const int configuredBefore = bridge.configured;
        user().setReadNotificationsFromFirestoreCache(false);

        stores.defaults.setString(User::VpnUsernameKey, QStringLiteral("hvother02"));
        user().setFirestoreToken(c.token);
        post(UserAuthentication::VPNAccountDidChangeNotification);
        settle();

        EXPECT_EQ(int(tokenRequests.size()), c.tokenRequests);
        EXPECT_EQ(auth.signInTokens().last(), c.token.value_or(QStringLiteral("issued-1")));
        EXPECT_TRUE(stores.defaults.boolean(QStringLiteral("UserPreferences.readNotificationsFromFirestoreCache")));
        EXPECT_EQ(bridge.removed, removedBefore + 1);
        EXPECT_EQ(bridge.configured, configuredBefore + 1);
        EXPECT_EQ(firestore.activeListenerCount(kAccount), 0);
        EXPECT_EQ(firestore.activeListenerCount(QStringLiteral("users/u1/vpn_accounts/hvother02")), 1);
        EXPECT_EQ(firestore.activeListenerCount(), 4) << "each kind holds one listener";
    }
}

// A listener ended by a reading that cannot succeed (an answer too large or
// unreadable) stays ended: only the next account switch or sign-in listens
// again.
TEST_F(FirebaseServiceSignInTest, AListenerEndedByAnAnswerThatCannotBeReadWaitsForTheNextSignIn) {
    signInToFirebase();
    ASSERT_EQ(firestore.listenCount(kBroadcasts), 1);
    firestore.failListeners(kBroadcasts, FirebaseError::firestore(FirebaseError::OutOfRange,
                                                                  QStringLiteral("the listing is too large")));
    settle();
    clock.advance(std::chrono::hours(1));
    settle();
    EXPECT_EQ(firestore.activeListenerCount(kBroadcasts), 0);
    EXPECT_EQ(firestore.listenCount(kBroadcasts), 1) << "listened to again on its own";

    post(UserAuthentication::VPNAccountDidChangeNotification);
    settle();
    EXPECT_EQ(firestore.activeListenerCount(kBroadcasts), 1);

    firestore.failListeners(kBroadcasts, FirebaseError::firestore(FirebaseError::DataLoss,
                                                                  QStringLiteral("the listing is not readable")));
    settle();
    post(User::LoggedInChangedNotification, false);
    settle();
    stores.defaults.setBoolean(User::LoggedInKey, true);
    post(User::LoggedInChangedNotification, true);
    settle();
    EXPECT_EQ(firestore.activeListenerCount(kBroadcasts), 1);
    EXPECT_EQ(firestore.activeListenerCount(), 4);
}

TEST_F(FirebaseServiceSignInTest, AnAccountChangeDuringASignInLeavesTheRoadToTheSignIn) {
    stores.defaults.setBoolean(User::LoggedInKey, false);
    service().start();
    post(UserAuthentication::VPNAccountDidChangeNotification);
    settle();
    EXPECT_TRUE(auth.signInTokens().isEmpty());
    EXPECT_TRUE(tokenRequests.empty());
    stores.defaults.setBoolean(User::LoggedInKey, true);
    post(User::LoggedInChangedNotification, true);
    settle();
    EXPECT_EQ(tokenRequests.size(), 1u);
    EXPECT_EQ(firestore.activeListenerCount(), 4);
}

TEST_F(FirebaseServiceSignInTest, SignOutStopsEveryListenerAndSignsOutOfFirebase) {
    signInToFirebase();
    ASSERT_EQ(firestore.activeListenerCount(), 4);
    const int removedBefore = bridge.removed;
    post(User::LoggedInChangedNotification, false);
    settle();
    EXPECT_EQ(firestore.activeListenerCount(), 0);
    EXPECT_FALSE(auth.currentUser());
    EXPECT_EQ(bridge.removed, removedBefore + 1);

    firestore.setDocument(QStringLiteral("nc_mac/late"), {{"title", "Late"}});
    settle();
    EXPECT_EQ(countTracked(QStringLiteral("app_receive_notification")), 0) << "nothing is mirrored after sign-out";
}

TEST_F(FirebaseServiceSignInTest, ASignInThatAnswersAfterTheSignOutStartsNothing) {
    user().setFirestoreToken(QStringLiteral("stored"));
    service().start();
    post(User::LoggedInChangedNotification, false);
    settle();
    EXPECT_EQ(firestore.activeListenerCount(), 0);
    EXPECT_EQ(bridge.configured, 0);
}

TEST_F(FirebaseServiceSignInTest, TheServicesEndStopsListenersButStaysSignedIn) {
    signInToFirebase();
    const int removedBefore = bridge.removed;
    endService();
    EXPECT_EQ(firestore.activeListenerCount(), 0);
    EXPECT_EQ(bridge.removed, removedBefore + 1);
    EXPECT_TRUE(auth.currentUser());
    EXPECT_EQ(auth.signOutCount(), 0);
}

TEST_F(FirebaseServiceSignInTest, ObjectsOtherThanABooleanDoNothing) {
    service().start();
    settle();
    const QStringList tried = auth.signInTokens();
    post(User::LoggedInChangedNotification, QStringLiteral("true"));
    post(User::LoggedInChangedNotification);
    settle();
    EXPECT_EQ(auth.signInTokens(), tried);
    EXPECT_EQ(auth.signOutCount(), 0);
}

} // namespace
