// The launch check: whether the stored session can be used, the password
// re-fetch, the migration to e-mail sign-in with its consent, and the road
// after the token migration.
#include "AuthFixture.h"

#include <BackendPaths.h>
#include <DemoAccounts.h>

#include <functional>
#include <ostream>
#include <vector>

namespace {

using namespace DemoAccounts;

const QString kPasswordPath = BackendPaths::api("/vpn/account/password");
const QString kMigratePath = BackendPaths::api("/user/migrateemail/v3");
const QString kProfilePath = BackendPaths::api("/user/profile");

enum class Entry { Resume, Check, TokenMigrated, TokenMigrationFailed };

class LaunchCheckTest;

struct LaunchCase {
    const char* name;
    std::function<void(LaunchCheckTest&)> arrange;
    Entry entry;
    // The answer to the migration consent; none: no consent may be asked.
    std::optional<bool> logOutAtConsent;
    const char* outcome;
    int passwordRequests;
    std::function<void(LaunchCheckTest&)> verify = nullptr;
};

void PrintTo(const LaunchCase& c, std::ostream* os) {
    *os << c.name;
}

class LaunchCheckTest : public AuthFixture, public ::testing::WithParamInterface<LaunchCase> {
public:
    void demoSession(const QString& vpnUsername, const QString& password) {
        storeSession(QString::fromLatin1(Email), vpnUsername, password);
    }
    void legacySession() {
        storeSession(QString::fromLatin1(LegacyEmail), QString::fromLatin1(LegacyVpnUsername), {});
        user().setUuid(QString::fromLatin1(LegacyUuid));
    }
    void setUuid() { user().setUuid(QString::fromLatin1(Uuid)); }
    void setAccounts(const QStringList& names) {
        QList<VPNAccount> accounts;
        for (const QString& name : names)
            accounts.append(VPNAccount(name, QStringLiteral("active"), {}, {}, {}, {}));
        preferences().setVpnAccounts(accounts);
    }
    int requestsTo(const QString& path) const { return static_cast<int>(backend->requestsTo(path).size()); }
};

const std::vector<LaunchCase> kLaunchCases = {
    // resumeStoredSession
    {"stored_name_matching_no_account",
     [](LaunchCheckTest& t) { t.demoSession(QStringLiteral("nobody"), {}); }, Entry::Resume, std::nullopt,
     "InvalidUserDetails", 0, [](LaunchCheckTest& t) { EXPECT_EQ(t.backend->requestCount(), 0); }},
    {"the_match_is_case_sensitive",
     [](LaunchCheckTest& t) {
         t.demoSession(QString::fromLatin1(VpnUsername), {});
         t.setAccounts({QStringLiteral("HVDEMO01"), QString::fromLatin1(VpnUsername)});
     },
     Entry::Resume, std::nullopt, "Authenticated", 1,
     [](LaunchCheckTest& t) {
         EXPECT_EQ(t.backend->requestsTo(kPasswordPath).first().query.queryItemValue("username"),
                   QString::fromLatin1(VpnUsername));
         EXPECT_EQ(t.user().vpnPassword(), QString::fromLatin1(VpnPassword));
         EXPECT_EQ(t.sdk->credentials.size(), 1u);
     }},
    {"accounts_without_a_chosen_one",
     [](LaunchCheckTest& t) {
         t.demoSession(QString::fromLatin1(VpnUsername), {});
         t.user().setVpnUsername(std::nullopt);
     },
     Entry::Resume, std::nullopt, "Authenticated", 0,
     [](LaunchCheckTest& t) { EXPECT_EQ(t.backend->requestCount(), 0); }},
    // Regression: a profile that stored an account used to end the road
    // without any outcome.
    {"nothing_stored_fetches_the_profile_and_its_account",
     [](LaunchCheckTest& t) { t.storeBackendTokens(QString::fromLatin1(Email)); }, Entry::Resume,
     std::nullopt, "Authenticated", 1,
     [](LaunchCheckTest& t) {
         EXPECT_EQ(t.user().vpnUsername(), QString::fromLatin1(VpnUsername));
         EXPECT_EQ(t.user().vpnPassword(), QString::fromLatin1(VpnPassword));
     }},
    {"nothing_stored_and_the_profile_fails",
     [](LaunchCheckTest& t) {
         t.storeBackendTokens(QString::fromLatin1(Email));
         t.backend->failWithStatus(kProfilePath, 503);
     },
     Entry::Resume, std::nullopt, "UserInfoError", 0},
    {"password_stored", [](LaunchCheckTest& t) { t.demoSession(QString::fromLatin1(VpnUsername), "stored"); },
     Entry::Resume, std::nullopt, "Authenticated", 0,
     [](LaunchCheckTest& t) { EXPECT_EQ(t.backend->requestCount(), 0); }},
    {"password_fetch_fails",
     [](LaunchCheckTest& t) {
         t.demoSession(QString::fromLatin1(VpnUsername), {});
         t.backend->failWithStatus(kPasswordPath, 500);
     },
     Entry::Resume, std::nullopt, "VpnPasswordError", 1,
     [](LaunchCheckTest& t) { EXPECT_TRUE(t.sdk->credentials.empty()); }},
    // checkOnLaunch
    {"without_uuid_no_password_is_fetched",
     [](LaunchCheckTest& t) { t.demoSession(QString::fromLatin1(VpnUsername), "stored"); }, Entry::Check,
     std::nullopt, "Authenticated", 0},
    {"with_uuid_the_password_is_fetched_again",
     [](LaunchCheckTest& t) {
         t.demoSession(QString::fromLatin1(VpnUsername), "stored");
         t.setUuid();
         t.user().setUserNotMigratedToEmail(true);
     },
     Entry::Check, std::nullopt, "Authenticated", 1,
     [](LaunchCheckTest& t) { EXPECT_FALSE(t.user().isUserNotMigratedToEmail()); }},
    {"another_fetch_failure_still_resumes_the_session",
     [](LaunchCheckTest& t) {
         t.demoSession(QString::fromLatin1(VpnUsername), "stored");
         t.setUuid();
         t.backend->failWithStatus(kPasswordPath, 500);
     },
     Entry::Check, std::nullopt, "Authenticated", 1,
     [](LaunchCheckTest& t) { EXPECT_TRUE(t.user().isUserNotMigratedToEmail()); }},
    {"consent_then_migration", [](LaunchCheckTest& t) { t.legacySession(); }, Entry::Check, false,
     "Authenticated", 2,
     [](LaunchCheckTest& t) {
         EXPECT_EQ(t.backend->requestsTo(kMigratePath).first().json().object().value("uuid").toString(),
                   QString::fromLatin1(LegacyUuid));
         EXPECT_FALSE(t.user().isUserNotMigratedToEmail());
         EXPECT_EQ(t.user().vpnPassword(), QString::fromLatin1(LegacyVpnPassword));
         EXPECT_EQ(t.notifications->objects(QStringLiteral("ShowNotification")).size(), 1u);
         EXPECT_EQ(t.analytics->count(QStringLiteral("app_view_topbar")), 1);
     }},
    // Regression: choosing "Logout" used to run the migration and sign the
    // user back in.
    {"logout_at_the_consent_ends_the_road", [](LaunchCheckTest& t) { t.legacySession(); }, Entry::Check, true,
     "NotLoggedIn", 1,
     [](LaunchCheckTest& t) {
         EXPECT_EQ(t.requestsTo(kMigratePath), 0);
         EXPECT_TRUE(t.sdk->credentials.empty());
     }},
    {"already_migrated_counts_as_migrated",
     [](LaunchCheckTest& t) {
         t.demoSession(QString::fromLatin1(VpnUsername), {});
         t.setUuid();
         t.backend->failWithCode(kPasswordPath, 1046, QStringLiteral("migrate first"));
     },
     Entry::Check, false, "Authenticated", 2,
     [](LaunchCheckTest& t) { EXPECT_EQ(t.user().vpnPassword(), QString::fromLatin1(VpnPassword)); }},
    {"a_failed_migration",
     [](LaunchCheckTest& t) {
         t.legacySession();
         t.backend->failWithCode(kMigratePath, 500, QStringLiteral("try later"));
     },
     Entry::Check, false, "MigrateToEmailError", 1,
     [](LaunchCheckTest& t) { EXPECT_TRUE(t.user().isUserNotMigratedToEmail()); }},
    {"a_migration_whose_account_is_gone",
     [](LaunchCheckTest& t) {
         t.legacySession();
         t.setAccounts({QStringLiteral("someone-else")});
     },
     Entry::Check, false, "InvalidUserDetails", 1,
     [](LaunchCheckTest& t) { EXPECT_TRUE(t.user().isUserNotMigratedToEmail()); }},
    // handleTokenMigration
    {"token_migration_failed",
     [](LaunchCheckTest& t) { t.demoSession(QString::fromLatin1(VpnUsername), "s"); },
     Entry::TokenMigrationFailed, std::nullopt, "MigrateToFAError", 0,
     [](LaunchCheckTest& t) { EXPECT_TRUE(t.user().isUserNotMigratedToFA()); }},
    {"token_migrated_with_a_stored_session",
     [](LaunchCheckTest& t) {
         t.demoSession(QString::fromLatin1(VpnUsername), "stored");
         t.setUuid();
         t.user().setUserNotMigratedToFA(true);
     },
     Entry::TokenMigrated, std::nullopt, "Authenticated", 0,
     [](LaunchCheckTest& t) { EXPECT_FALSE(t.user().isUserNotMigratedToFA()); }},
    {"token_migrated_but_not_yet_on_email_runs_the_check",
     [](LaunchCheckTest& t) {
         t.demoSession(QString::fromLatin1(VpnUsername), "stored");
         t.setUuid();
         t.user().setUserNotMigratedToEmail(true);
     },
     Entry::TokenMigrated, std::nullopt, "Authenticated", 1},
};

TEST_P(LaunchCheckTest, DecidesTheStoredSession) {
    const LaunchCase& c = GetParam();
    c.arrange(*this);
    backend->clearRequests();
    auto signIn = userAuthentication();

    std::optional<AppLaunchCase> outcome;
    auto done = [&](const AppLaunchCase& result) { outcome = result; };
    switch (c.entry) {
    case Entry::Resume:
        signIn->resumeStoredSession(done);
        break;
    case Entry::Check:
        signIn->checkOnLaunch(done);
        break;
    case Entry::TokenMigrated:
        signIn->handleTokenMigration(ApiResult<MigrateTokenResponseModel>::success({}), done);
        break;
    case Entry::TokenMigrationFailed:
        signIn->handleTokenMigration(
            ApiResult<MigrateTokenResponseModel>::failure(RequestError{"HarborlineVPNError", 401, "no", {}}),
            done);
        break;
    }

    if (c.logOutAtConsent) {
        ASSERT_TRUE(waitFor([&] { return alerts->shown.contains(QStringLiteral("MigrationConsent")); }));
        EXPECT_FALSE(outcome); // nothing completes until the user answers
        ASSERT_TRUE(alerts->answerConsent(*c.logOutAtConsent));
    }
    ASSERT_TRUE(waitFor([&] { return outcome.has_value(); }));
    EXPECT_EQ(outcome->name(), QString::fromLatin1(c.outcome));
    EXPECT_EQ(requestsTo(kPasswordPath), c.passwordRequests);
    if (!c.logOutAtConsent) {
        EXPECT_FALSE(alerts->shown.contains(QStringLiteral("MigrationConsent")));
    }
    if (c.verify)
        c.verify(*this);
}

INSTANTIATE_TEST_SUITE_P(Cases, LaunchCheckTest, ::testing::ValuesIn(kLaunchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PasswordFetchOutcome, TellsTheMigrationWhatToDo) {
    const RequestError notMigrated{"HarborlineVPNError", 1046, "migrate", {}};
    const RequestError other{"HarborlineVPNError", 500, "down", {}};
    EXPECT_TRUE(UserAuthentication::completePasswordFetch(PasswordResult::success("p"))
                    .is<ShouldMigrateToEmailCase::AlreadyMigratedToEmail>());
    EXPECT_TRUE(UserAuthentication::completePasswordFetch(
                    PasswordResult::failure(LoginError(LoginError::UnableToFetchPassword{notMigrated})))
                    .is<ShouldMigrateToEmailCase::ShouldMigrateToEmail>());

    const auto fetchFailed = UserAuthentication::completePasswordFetch(
        PasswordResult::failure(LoginError(LoginError::UnableToFetchPassword{other})));
    ASSERT_TRUE(fetchFailed.is<ShouldMigrateToEmailCase::MigrateToEmailError>());
    EXPECT_EQ(std::get<RequestError>(fetchFailed.as<ShouldMigrateToEmailCase::MigrateToEmailError>()->error),
              other);

    const LoginError undecryptable(LoginError::UnableToDecryptPassword{"bad"});
    const auto decryptFailed =
        UserAuthentication::completePasswordFetch(PasswordResult::failure(undecryptable));
    ASSERT_TRUE(decryptFailed.is<ShouldMigrateToEmailCase::MigrateToEmailError>());
    EXPECT_EQ(std::get<LoginError>(decryptFailed.as<ShouldMigrateToEmailCase::MigrateToEmailError>()->error),
              undecryptable);
}

using MigrateToEmailTest = LaunchCheckTest;

TEST_F(MigrateToEmailTest, WithoutAStoredUuidAnEmptyOneIsSent) {
    storeBackendTokens(QString::fromLatin1(LegacyEmail));
    std::optional<MigrateToEmailOutcome> outcome;
    userAuthentication()->migrateToEmail([&](const MigrateToEmailOutcome& o) { outcome = o; });
    ASSERT_TRUE(waitFor([&] { return outcome.has_value(); }));
    EXPECT_TRUE(outcome->is<MigrateToEmailOutcome::NoMatchingAccount>());
    const QJsonValue uuid = backend->requestsTo(kMigratePath).first().json().object().value("uuid");
    ASSERT_TRUE(uuid.isString());
    EXPECT_TRUE(uuid.toString().isEmpty());
}

} // namespace
