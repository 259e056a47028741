// The VPN identity: the password fetch's outcomes, the active account and
// its credentials, and the landing.
#include "AuthFixture.h"

#include <BackendPaths.h>
#include <BackendReply.h>
#include <DemoAccounts.h>

#include <QJsonObject>

#include <functional>
#include <ostream>
#include <vector>

namespace {

using namespace DemoAccounts;

const QString kVpnPasswordPath = BackendPaths::api("/vpn/account/password");

class ActiveAccountTest : public AuthFixture {
protected:
    void SetUp() override {
        AuthFixture::SetUp();
        storeBackendTokens(QString::fromLatin1(Email));
        signIn = userAuthentication();
    }

    PasswordResult fetch(const QString& username, std::optional<QString> loginVia = std::nullopt,
                         std::optional<QString> method = std::nullopt,
                         std::function<void()> whileCompleting = nullptr) {
        std::optional<PasswordResult> result;
        signIn->fetchVPNPassword(username, loginVia, method, [&](const PasswordResult& r) {
            if (whileCompleting)
                whileCompleting();
            result = r;
        });
        EXPECT_TRUE(waitFor([&] { return result.has_value(); }));
        return result.value_or(PasswordResult::failure(LoginError(LoginError::NoUsername{})));
    }

    std::shared_ptr<UserAuthentication> signIn;
};

struct FetchCase {
    const char* name;
    std::function<void(FakeBackend&)> script;
    // "password", "fetch <code>" or "decrypt".
    const char* outcome;
    bool sendsEvent33;
    // "UserPreferences.isUserNotMigratedToEmail" while the completion runs
    // and afterwards (the flag reads true until something stores false).
    bool flagDuringCompletion;
    bool flagAfter;
};

void PrintTo(const FetchCase& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<FetchCase> kFetchCases = {
    {"decrypted", [](FakeBackend&) {}, "password", false, true, false},
    {"not_migrated_to_email",
     [](FakeBackend& b) { b.failWithCode(kVpnPasswordPath, 1046, QStringLiteral("migrate first")); },
     "fetch 1046", true, true, true},
    {"server_failure", [](FakeBackend& b) { b.failWithStatus(kVpnPasswordPath, 500); }, "fetch 500", true, true,
     true},
    {"undecryptable",
     [](FakeBackend& b) {
         b.replyWith(kVpnPasswordPath, BackendReply::wrapped(QJsonObject{{"password", "bm90IHJzYQ=="}}));
     },
     "decrypt", false, true, true},
};

class PasswordFetchTest : public ActiveAccountTest, public ::testing::WithParamInterface<FetchCase> {};

TEST_P(PasswordFetchTest, EndsWithThePasswordOrWhyThereIsNone) {
    const FetchCase& c = GetParam();
    c.script(*backend);
    std::optional<bool> flagDuring;
    const PasswordResult result = fetch(QString::fromLatin1(VpnUsername), std::nullopt, std::nullopt,
                                        [&] { flagDuring = user().isUserNotMigratedToEmail(); });

    const QString outcome = QString::fromLatin1(c.outcome);
    if (outcome == QLatin1String("password")) {
        ASSERT_TRUE(result.isSuccess());
        EXPECT_EQ(result.password(), QString::fromLatin1(VpnPassword));
    } else if (outcome == QLatin1String("decrypt")) {
        ASSERT_FALSE(result.isSuccess());
        ASSERT_TRUE(result.error().as<LoginError::UnableToDecryptPassword>());
        EXPECT_FALSE(result.error().as<LoginError::UnableToDecryptPassword>()->description.isEmpty());
    } else {
        ASSERT_FALSE(result.isSuccess());
        const auto* fetchError = result.error().as<LoginError::UnableToFetchPassword>();
        ASSERT_TRUE(fetchError);
        EXPECT_EQ(QStringLiteral("fetch %1").arg(fetchError->error.code), outcome);
    }
    EXPECT_EQ(analytics->count(QStringLiteral("app_fail_fetch_account_info")), c.sendsEvent33 ? 1 : 0);
    EXPECT_EQ(flagDuring, c.flagDuringCompletion);
    EXPECT_EQ(user().isUserNotMigratedToEmail(), c.flagAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, PasswordFetchTest, ::testing::ValuesIn(kFetchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActiveAccountTest, TheFailureEventNamesTheRoadAndTheError) {
    backend->failWithCode(kVpnPasswordPath, 1046, QStringLiteral("migrate first"), 2);
    fetch(QString::fromLatin1(VpnUsername));
    auto properties = analytics->last(QStringLiteral("app_fail_fetch_account_info")).value_or(QVariantMap());
    EXPECT_EQ(properties.value("login_via").toString(), QStringLiteral("login"));
    EXPECT_EQ(properties.value("method").toString(), QStringLiteral("email"));
    EXPECT_EQ(properties.value("username").toString(), QString::fromLatin1(VpnUsername));
    EXPECT_EQ(properties.value("code").toLongLong(), 1046);
    EXPECT_EQ(properties.value("reason").toString(), QStringLiteral("migrate first"));

    fetch(QString::fromLatin1(VpnUsername), QStringLiteral("launch"), QStringLiteral("username"));
    properties = analytics->last(QStringLiteral("app_fail_fetch_account_info")).value_or(QVariantMap());
    EXPECT_EQ(properties.value("login_via").toString(), QStringLiteral("launch"));
    EXPECT_EQ(properties.value("method").toString(), QStringLiteral("username"));
}

// The order every consumer relies on: the password is in the keychain and
// the SDK has the credential before anyone hears of the new account.
TEST_F(ActiveAccountTest, ASuccessStoresTheAccountThenTellsTheWorldThenCompletes) {
    const VPNAccount account(QString::fromLatin1(VpnUsername), QStringLiteral("active"),
                             QStringLiteral("monthly"), QStringLiteral("stripe"),
                             QStringLiteral("2030-12-31"), QStringLiteral("none"));
    trace->clear();
    std::optional<PasswordResult> completed;
    signIn->handlePasswordResult(PasswordResult::success(QStringLiteral("secret")), account,
                                 [&](const PasswordResult& r) {
                                     trace->add(QStringLiteral("completion"));
                                     completed = r;
                                 });

    EXPECT_EQ(
        trace->filtered({"keychain", "credential", "notification", "completion"}),
        (QStringList{QStringLiteral("keychain ") + vpnPasswordKey(),
                     QStringLiteral("credential ") + QString::fromLatin1(VpnUsername),
                     QStringLiteral("notification VPNAccountDidChangeNotification"),
                     QStringLiteral("notification PreferencesRefreshed"), QStringLiteral("completion")}));
    ASSERT_TRUE(completed && completed->isSuccess());
    EXPECT_EQ(user().vpnUsername(), QString::fromLatin1(VpnUsername));
    EXPECT_EQ(user().vpnPassword(), QStringLiteral("secret"));
    EXPECT_EQ(user().billingCycle(), QStringLiteral("monthly"));
    EXPECT_EQ(user().paymentGateway(), QStringLiteral("stripe"));
    EXPECT_EQ(user().expiryDate(), QStringLiteral("2030-12-31"));
    EXPECT_EQ(user().expiryReason(), QStringLiteral("none"));
    EXPECT_EQ(user().status(), User::Status::Active);
    ASSERT_TRUE(reports->reportUser);
    EXPECT_EQ(reports->reportUser->username, QString::fromLatin1(VpnUsername));
    EXPECT_EQ(analytics->superProperties().value("username").toString(), QString::fromLatin1(VpnUsername));
    EXPECT_TRUE(analytics->superProperties().contains(QStringLiteral("test_group")));
}

TEST_F(ActiveAccountTest, AFailureStoresNothingButStillCompletes) {
    trace->clear();
    std::optional<PasswordResult> completed;
    signIn->handlePasswordResult(
        PasswordResult::failure(LoginError(LoginError::UnableToDecryptPassword{"bad"})),
        VPNAccount(QStringLiteral("someone"), QStringLiteral("active"), {}, {}, {}, {}),
        [&](const PasswordResult& r) { completed = r; });
    ASSERT_TRUE(completed);
    EXPECT_FALSE(completed->isSuccess());
    EXPECT_TRUE(trace->filtered({"keychain", "credential", "notification"}).isEmpty());
    EXPECT_FALSE(user().vpnUsername());
}

TEST_F(ActiveAccountTest, OnlyAKnownStatusTextChangesTheStoredStatus) {
    const struct {
        const char* text;
        User::Status stored;
    } cases[] = {{"in-active", User::Status::In_active},
                 {"Active", User::Status::Expired},
                 {"expired ", User::Status::Expired},
                 {"disabled", User::Status::Disabled}};
    for (const auto& c : cases) {
        user().setStatus(User::Status::Expired);
        signIn->saveAccount(VPNAccount(QStringLiteral("u"), QString::fromLatin1(c.text), {}, {}, {}, {}),
                            QStringLiteral("p"));
        EXPECT_EQ(user().status(), c.stored) << c.text;
    }
}

struct LandingCase {
    const char* name;
    std::optional<const char*> vpnUsername;
    int storedAccounts;
    User::Status status;
    QStringList alerts;
};

void PrintTo(const LandingCase& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<LandingCase> kLandings = {
    {"no_user_name_and_no_account", std::nullopt, 0, User::Status::Active, {"GenericError"}},
    {"empty_user_name_counts_as_present", "", 0, User::Status::Active, {}},
    {"accounts_without_user_name_reach_the_status",
     std::nullopt,
     1,
     User::Status::Expired,
     {"AccountExpired"}},
    {"expired", "hvdemo01", 1, User::Status::Expired, {"AccountExpired"}},
    {"disabled", "hvdemo01", 1, User::Status::Disabled, {"AccountDisabled"}},
    {"unpaid", "hvdemo01", 1, User::Status::Unpaid, {}},
    {"inactive", "hvdemo01", 1, User::Status::Inactive, {}},
    {"unknown", "hvdemo01", 1, User::Status::Unknown, {}},
};

class LandingTest : public ActiveAccountTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(LandingTest, ShowsTheDashboardThenTheAccountsAlert) {
    const LandingCase& c = GetParam();
    User record = user();
    if (c.vpnUsername)
        record.setVpnUsername(QString::fromLatin1(*c.vpnUsername));
    QList<VPNAccount> accounts;
    for (int i = 0; i < c.storedAccounts; ++i)
        accounts.append(VPNAccount(QStringLiteral("hv%1").arg(i), QStringLiteral("active"), {}, {}, {}, {}));
    preferences().setVpnAccounts(accounts);
    record.setStatus(c.status);
    trace->clear();

    signIn->finishSignIn();

    QStringList expected{QStringLiteral("notification ShowDashboard"),
                         QStringLiteral("notification FetchNotifications"),
                         QStringLiteral("notification UserPreferences.LoggedInChanged")};
    for (const QString& alert : c.alerts)
        expected.append(QStringLiteral("alert ") + alert);
    EXPECT_EQ(trace->filtered({"notification", "alert"}), expected);
    const auto dashboard = notifications->objects(QStringLiteral("ShowDashboard"));
    ASSERT_EQ(dashboard.size(), 1u);
    ASSERT_TRUE(std::any_cast<bool>(&dashboard.front()));
    EXPECT_TRUE(std::any_cast<bool>(dashboard.front()));
    EXPECT_TRUE(user().loggedIn());
    EXPECT_FALSE(user().isUserNotMigratedToFA());
    if (alerts->expiredVia) {
        EXPECT_EQ(*alerts->expiredVia, ExpiryPopupSource::Login);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LandingTest, ::testing::ValuesIn(kLandings),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
