// The password sign-in model: its fields, what a finished OAuth sign-in
// leads to, and what a failed VPN password leads to.
#include "AuthFixture.h"

#include <BackendPaths.h>
#include <BackendReply.h>
#include <DemoAccounts.h>
#include <LoginModel.h>

#include <QJsonObject>

#include <functional>
#include <ostream>
#include <vector>

namespace {

using namespace DemoAccounts;

const QString kPasswordPath = BackendPaths::api("/vpn/account/password");
const QString kMigratePath = BackendPaths::api("/user/migrateemail/v3");

class RecordingDelegate : public LoginModelDelegate {
public:
    void showAccountPicker() override { ++pickers; }
    void setRequestState(bool inProcess) override { states.push_back(inProcess); }

    int pickers = 0;
    std::vector<bool> states;
};

class LoginModelTest : public AuthFixture {
public:
    void SetUp() override {
        AuthFixture::SetUp();
        signIn = userAuthentication();
    }

    std::unique_ptr<LoginModel> makeModel() {
        auto model = std::make_unique<LoginModel>(signIn, preferences(), user(), alerts);
        model->setDelegate(&delegate);
        return model;
    }

    // A signed-in customer's stored identity, as the code exchange leaves it.
    void exchanged(const QString& email) {
        storeBackendTokens(email);
        const std::optional<FakeUser> customer = backend->accounts().userByEmail(email);
        ASSERT_TRUE(customer);
        const std::optional<ProfileResponseModel> profile =
            JsonDecoder::decodeValue<ProfileResponseModel>(customer->profileJson());
        ASSERT_TRUE(profile);
        signIn->storeUserInfo(*profile);
    }

    bool idle() const { return !delegate.states.empty() && !delegate.states.back(); }

    std::shared_ptr<UserAuthentication> signIn;
    RecordingDelegate delegate;
};

TEST_F(LoginModelTest, TheFieldsComeFromTheLastSignIn) {
    {
        auto model = makeModel();
        EXPECT_TRUE(model->username().isNull());
        EXPECT_TRUE(model->password().isNull());
        EXPECT_FALSE(model->showPassword());
    }
    User record = user();
    record.setLoginUsername(QStringLiteral("someone"));
    record.setLoginPassword(QStringLiteral("remembered"));
    auto model = makeModel();
    EXPECT_EQ(model->username(), QStringLiteral("someone"));
    EXPECT_EQ(model->password(), QStringLiteral("remembered"));

    int shown = 0;
    QObject::connect(model.get(), &LoginModel::showPasswordChanged, [&shown](bool) { ++shown; });
    model->setProperty("showPassword", true);
    model->setProperty("showPassword", true);
    EXPECT_EQ(shown, 1);
}

TEST_F(LoginModelTest, OneSubscriptionUsesTheFirstStoredAccountAndNeverThePicker) {
    storeBackendTokens(QString::fromLatin1(MultiEmail));
    preferences().setVpnAccounts(
        {VPNAccount(QString::fromLatin1(MultiVpnUsername), "active", "monthly", "card", "2030-01-01", {}),
         VPNAccount(QString::fromLatin1(MultiExpiredVpnUsername), "expired", "monthly", "card", "2020-01-01",
                    {})});
    auto model = makeModel();
    model->handle(AuthenticationCase::SingleSubscription{});
    ASSERT_TRUE(waitFor([&] { return user().loggedIn(); }));
    EXPECT_EQ(delegate.pickers, 0);
    EXPECT_EQ(delegate.states, (std::vector<bool>{true, false}));
    EXPECT_EQ(user().vpnUsername(), QString::fromLatin1(MultiVpnUsername));
    EXPECT_EQ(user().vpnPassword(), QString::fromLatin1(MultiVpnPassword));
}

TEST_F(LoginModelTest, TheOtherOutcomesAskNothingOfTheBackEnd) {
    auto model = makeModel();
    model->handle(AuthenticationCase::SingleSubscription{}); // no stored account
    model->handle(AuthenticationCase::UserInfoError{RequestError{}});
    model->handle(AuthenticationCase::AuthError{OAuth2Error(OAuth2Error::Kind::Cancelled)});
    EXPECT_TRUE(delegate.states.empty());
    EXPECT_FALSE(user().loggedIn());

    preferences().setVpnAccounts(
        {VPNAccount("a", "active", {}, {}, {}, {}), VPNAccount("b", "active", {}, {}, {}, {})});
    model->handle(AuthenticationCase::MultipleSubscription{});
    EXPECT_EQ(delegate.pickers, 1);
    EXPECT_EQ(preferences().vpnAccounts().size(), 2);

    model->handle(AuthenticationCase::NoSubscription{});
    EXPECT_TRUE(user().loggedIn());
    EXPECT_EQ(backend->requestCount(), 0);
}

struct PasswordCase {
    const char* name;
    std::function<void(FakeBackend&)> script;
    std::optional<User::ClientType> clientType;
    bool landed;
    QStringList alerts;
};

void PrintTo(const PasswordCase& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<PasswordCase> kPasswordCases = {
    {"fetched", [](FakeBackend&) {}, User::ClientType::Paid, true, {}},
    {"not_migrated_to_email_whatever_the_client_type",
     [](FakeBackend& b) { b.failWithCode(kPasswordPath, 1046, QStringLiteral("migrate")); },
     std::nullopt,
     false,
     {"MigrationConsent"}},
    {"fetch_failure_without_client_type",
     [](FakeBackend& b) { b.failWithStatus(kPasswordPath, 500); },
     std::nullopt,
     false,
     {"SubscriptionRequired"}},
    // Regression: these used to land the user without a VPN credential.
    {"fetch_failure_of_a_customer",
     [](FakeBackend& b) { b.failWithStatus(kPasswordPath, 500); },
     User::ClientType::Paid,
     false,
     {"VpnPasswordFailed"}},
    {"undecryptable_for_a_trial",
     [](FakeBackend& b) {
         b.replyWith(kPasswordPath, BackendReply::wrapped(QJsonObject{{"password", "eHh4"}}));
     },
     User::ClientType::Trial,
     false,
     {"VpnPasswordFailed"}},
    {"undecryptable_without_client_type",
     [](FakeBackend& b) {
         b.replyWith(kPasswordPath, BackendReply::wrapped(QJsonObject{{"password", "eHh4"}}));
     },
     std::nullopt,
     false,
     {"SubscriptionRequired"}},
};

class LoginPasswordTest : public LoginModelTest, public ::testing::WithParamInterface<PasswordCase> {};

TEST_P(LoginPasswordTest, AFailureNeverLandsWithoutACredential) {
    const PasswordCase& c = GetParam();
    exchanged(QString::fromLatin1(Email));
    if (c.clientType)
        user().setClientType(*c.clientType);
    else
        defaults->remove(QStringLiteral("UserPreferences.clientType"));
    c.script(*backend);
    auto model = makeModel();
    model->handle(AuthenticationCase::SingleSubscription{});
    ASSERT_TRUE(waitFor([&] { return c.landed ? user().loggedIn() : !alerts->shown.isEmpty(); }));

    EXPECT_EQ(alerts->shown, c.alerts);
    EXPECT_EQ(user().loggedIn(), c.landed);
    EXPECT_EQ(sdk->credentials.size(), c.landed ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoginPasswordTest, ::testing::ValuesIn(kPasswordCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoginModelTest, RetryAfterAFailedPasswordFetchesItAgain) {
    exchanged(QString::fromLatin1(Email));
    backend->failWithStatus(kPasswordPath, 500);
    auto model = makeModel();
    model->handle(AuthenticationCase::SingleSubscription{});
    ASSERT_TRUE(waitFor([&] { return alerts->shown.contains(QStringLiteral("VpnPasswordFailed")); }));
    EXPECT_EQ(alerts->failureCode, 500);
    EXPECT_TRUE(idle());

    ASSERT_TRUE(alerts->retry());
    ASSERT_TRUE(waitFor([&] { return user().loggedIn(); }));
    EXPECT_EQ(delegate.states, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(user().vpnPassword(), QString::fromLatin1(VpnPassword));
}

TEST_F(LoginModelTest, ProceedingAtTheConsentMigratesAndLands) {
    exchanged(QString::fromLatin1(LegacyEmail));
    auto model = makeModel();
    model->handle(AuthenticationCase::SingleSubscription{});
    ASSERT_TRUE(waitFor([&] { return alerts->shown.contains(QStringLiteral("MigrationConsent")); }));
    EXPECT_FALSE(idle()); // busy while the user decides

    ASSERT_TRUE(alerts->answerConsent(false));
    ASSERT_TRUE(waitFor([&] { return user().loggedIn(); }));
    EXPECT_TRUE(idle());
    EXPECT_FALSE(user().isUserNotMigratedToEmail());
    EXPECT_EQ(user().vpnPassword(), QString::fromLatin1(LegacyVpnPassword));
    EXPECT_EQ(notifications->objects(QStringLiteral("ShowNotification")).size(), 1u);
}

// Regression: "Logout" at the consent used to migrate the account anyway and
// sign the user straight back in.
TEST_F(LoginModelTest, LoggingOutAtTheConsentEndsTheRoad) {
    exchanged(QString::fromLatin1(LegacyEmail));
    auto model = makeModel();
    model->handle(AuthenticationCase::SingleSubscription{});
    ASSERT_TRUE(waitFor([&] { return alerts->shown.contains(QStringLiteral("MigrationConsent")); }));

    ASSERT_TRUE(alerts->answerConsent(true));
    EXPECT_TRUE(idle());
    EXPECT_TRUE(backend->requestsTo(kMigratePath).isEmpty());
    EXPECT_FALSE(user().loggedIn());
    EXPECT_TRUE(sdk->credentials.empty());
}

TEST_F(LoginModelTest, AGoneModelTellsNobodyButTheSubscriptionAlertStillShows) {
    exchanged(QString::fromLatin1(Email));
    defaults->remove(QStringLiteral("UserPreferences.clientType"));
    ScriptedResponse slow = BackendReply::status(500);
    slow.delay = std::chrono::milliseconds(200);
    backend->replyWith(kPasswordPath, slow);
    auto model = makeModel();
    model->handle(AuthenticationCase::SingleSubscription{});
    model.reset();

    ASSERT_TRUE(waitFor([&] { return !alerts->shown.isEmpty(); }));
    EXPECT_EQ(alerts->shown, QStringList{QStringLiteral("SubscriptionRequired")});
    EXPECT_EQ(delegate.states, std::vector<bool>{true});
    EXPECT_FALSE(user().loggedIn());
}

} // namespace
