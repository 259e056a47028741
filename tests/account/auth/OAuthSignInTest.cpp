// The OAuth sign-in: the redirect taken by the grant's checks, the code
// exchange and its unusable answers, the stored identity; and the token
// migration to the OAuth grant.
#include "AuthFixture.h"

#include <BackendPaths.h>
#include <BackendReply.h>
#include <DemoAccounts.h>
#include <FakeBackendCrypto.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <ostream>
#include <vector>

namespace {

using namespace DemoAccounts;
using Kind = OAuth2Error::Kind;

class OAuthSignInTest : public AuthFixture {
protected:
    // Starts an attempt, hands `query` back as its redirect ("{code}" is a
    // fresh code of the demo customer) and waits for the outcome.
    AuthenticationCase signInWith(const QString& query, const QString& address = {}) {
        const std::unique_ptr<OAuth2CodeGrant> grant = makeScreenGrant();
        const QUrl authorize = grant->requestAuthorizationCode({});
        QString text = query;
        code = backend->issueAuthorizationCode(QString::fromLatin1(Email));
        text.replace(QStringLiteral("{code}"), code);
        QUrl redirect = redirectFor(authorize, text);
        if (!address.isEmpty()) {
            const QString encoded = redirect.query(QUrl::FullyEncoded);
            redirect = QUrl(address);
            redirect.setQuery(encoded);
        }
        std::optional<AuthenticationCase> outcome;
        userAuthentication()->handleOAuthRedirect(redirect, *grant,
                                                  [&](const AuthenticationCase& c) { outcome = c; });
        EXPECT_TRUE(waitFor([&] { return outcome.has_value(); }));
        return outcome.value_or(AuthenticationCase(AuthenticationCase::NoSubscription{}));
    }

    QList<RecordedRequest> exchanges() const { return backend->requestsTo(QStringLiteral("/auth/token")); }

    QString code;
};

struct RedirectCase {
    const char* name;
    const char* query;
    const char* address;
    // Success, or an AuthError of this kind.
    std::optional<Kind> refused;
};

void PrintTo(const RedirectCase& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<RedirectCase> kRedirects = {
    {"code_by_name_before_the_state", "code={code}&state={state}", "", std::nullopt},
    {"code_by_name_after_the_state", "state={state}&code={code}", "", std::nullopt},
    {"wrong_state", "state=someone-elses&code={code}", "", Kind::InvalidState},
    {"error_parameter", "state={state}&error=access_denied", "", Kind::AuthorizationRejected},
    {"foreign_uri", "state={state}&code={code}", "b2bvolix://elsewhere.example.test/callback",
     Kind::InvalidRedirectURI},
};

class RedirectTest : public OAuthSignInTest, public ::testing::WithParamInterface<RedirectCase> {};

TEST_P(RedirectTest, OnlyTheAttemptsOwnRedirectIsExchanged) {
    const RedirectCase& c = GetParam();
    const AuthenticationCase outcome =
        signInWith(QString::fromLatin1(c.query), QString::fromLatin1(c.address));

    EXPECT_EQ(analytics->count(QStringLiteral("app_route_web_login")), 1);
    if (!c.refused) {
        ASSERT_TRUE(outcome.is<AuthenticationCase::SingleSubscription>()) << outcome.name().toStdString();
        ASSERT_EQ(exchanges().size(), 1);
        EXPECT_EQ(exchanges().first().json().object().value("authorization_code").toString(), code);
        return;
    }
    ASSERT_TRUE(outcome.is<AuthenticationCase::AuthError>()) << outcome.name().toStdString();
    EXPECT_EQ(kindName(outcome.as<AuthenticationCase::AuthError>()->error.kind()), kindName(*c.refused));
    EXPECT_TRUE(exchanges().isEmpty());
    EXPECT_FALSE(user().vpnUsername());
}

INSTANTIATE_TEST_SUITE_P(Cases, RedirectTest, ::testing::ValuesIn(kRedirects),
                         [](const auto& info) { return std::string(info.param.name); });

QString sealed(const QString& plainText) {
    const std::optional<FakeBackendCrypto> crypto = FakeBackendCrypto::developmentKeys();
    return crypto ? crypto->aesGcmEncrypt(plainText).value_or(QString()) : QString();
}

struct ExchangeCase {
    const char* name;
    std::function<void(FakeBackend&)> script;
};

void PrintTo(const ExchangeCase& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<ExchangeCase> kUnusableExchanges = {
    {"transport_failure", [](FakeBackend& b) { b.failWithStatus(QStringLiteral("/auth/token"), 500); }},
    {"refused_code", [](FakeBackend& b) { b.failWithCode(QStringLiteral("/auth/token"), 400, "expired"); }},
    // Regression: these three used to leave the sign-in screen waiting forever.
    {"no_token_set",
     [](FakeBackend& b) {
         b.replyWith(QStringLiteral("/auth/token"), BackendReply::envelope(QJsonObject{}));
     }},
    {"token_set_not_decryptable",
     [](FakeBackend& b) {
         b.replyWith(QStringLiteral("/auth/token"),
                     BackendReply::envelope(QJsonObject{{"code", "bm90IHNlYWxlZA=="}}));
     }},
    {"token_set_not_a_token_record",
     [](FakeBackend& b) {
         b.replyWith(
             QStringLiteral("/auth/token"),
             BackendReply::envelope(QJsonObject{{"code", sealed(QStringLiteral(R"({"oem-at": 5})"))}}));
     }},
};

class UnusableExchangeTest : public OAuthSignInTest, public ::testing::WithParamInterface<ExchangeCase> {};

TEST_P(UnusableExchangeTest, EndsAsAUserInfoErrorWithNothingStored) {
    GetParam().script(*backend);
    const AuthenticationCase outcome = signInWith(QStringLiteral("state={state}&code={code}"));
    ASSERT_TRUE(outcome.is<AuthenticationCase::UserInfoError>()) << outcome.name().toStdString();
    EXPECT_NE(outcome.as<AuthenticationCase::UserInfoError>()->error.code, 0);
    EXPECT_TRUE(tokens->iws_accessToken.isEmpty());
    EXPECT_TRUE(backend->requestsTo(BackendPaths::api("/user/profile")).isEmpty());
    EXPECT_FALSE(user().vpnUsername());
}

INSTANTIATE_TEST_SUITE_P(Cases, UnusableExchangeTest, ::testing::ValuesIn(kUnusableExchanges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OAuthSignInTest, AFailedProfileKeepsTheNewTokensButNoIdentity) {
    backend->failWithStatus(BackendPaths::api("/user/profile"), 503);
    const AuthenticationCase outcome = signInWith(QStringLiteral("state={state}&code={code}"));
    ASSERT_TRUE(outcome.is<AuthenticationCase::UserInfoError>());
    EXPECT_EQ(outcome.as<AuthenticationCase::UserInfoError>()->error.code, 503);
    EXPECT_FALSE(tokens->iws_accessToken.isEmpty());
    EXPECT_FALSE(user().vpnUsername());
    EXPECT_TRUE(preferences().vpnAccounts().isEmpty());
}

// --- The stored identity ---

ProfileResponseModel profile(const QJsonObject& changes, const QStringList& removed = {}) {
    QJsonObject json = FakeUser::defaultProfile();
    json.insert("email", "someone@example.test");
    json.insert("vpn_username", "hvperson");
    json.insert("client_id", 77);
    for (auto it = changes.begin(); it != changes.end(); ++it)
        json.insert(it.key(), it.value());
    for (const QString& key : removed)
        json.remove(key);
    std::optional<ProfileResponseModel> decoded = JsonDecoder::decodeValue<ProfileResponseModel>(json);
    EXPECT_TRUE(decoded);
    return decoded.value_or(ProfileResponseModel{});
}

TEST_F(OAuthSignInTest, TheProfileBecomesTheSignedInIdentityWithOneAccount) {
    const struct {
        const char* name;
        ProfileResponseModel profile;
        User::Status status;
        User::ClientType clientType;
        qint64 clientId;
    } cases[] = {
        {"as sent", profile({}), User::Status::Active, User::ClientType::Paid, 77},
        {"status in capitals", profile({{"status", "Expired"}}), User::Status::Inactive,
         User::ClientType::Paid, 77},
        {"expired", profile({{"status", "expired"}}), User::Status::Expired, User::ClientType::Paid, 77},
        {"client type in capitals", profile({{"client_type", "TRIAL"}}), User::Status::Active,
         User::ClientType::Trial, 77},
        {"unknown client type", profile({{"client_type", "gold"}}), User::Status::Active,
         User::ClientType::Empty, 77},
        {"no client id", profile({}, {"client_id"}), User::Status::Active, User::ClientType::Paid, 0},
    };
    auto signIn = userAuthentication();
    for (const auto& c : cases) {
        defaults->clear();
        signIn->storeUserInfo(c.profile);
        const User stored = user();
        EXPECT_EQ(stored.status(), c.status) << c.name;
        EXPECT_EQ(stored.clientType(), c.clientType) << c.name;
        EXPECT_EQ(stored.clientId(), c.clientId) << c.name;
        EXPECT_EQ(stored.vpnUsername(), QStringLiteral("hvperson")) << c.name;
        EXPECT_EQ(stored.username(), QStringLiteral("hvperson")) << c.name;
        EXPECT_EQ(stored.loginUsername(), QStringLiteral("hvperson")) << c.name;
        EXPECT_EQ(stored.email(), QStringLiteral("someone@example.test")) << c.name;
        EXPECT_EQ(stored.loginMethod(), User::LoginMethod::Email) << c.name;
        EXPECT_FALSE(stored.loggedIn()) << c.name;
        EXPECT_FALSE(stored.vpnPassword()) << c.name;
        EXPECT_TRUE(defaults->contains(QStringLiteral("%1.vpnAccounts").arg(c.clientId))) << c.name;
        const QList<VPNAccount> accounts = preferences().vpnAccounts();
        ASSERT_EQ(accounts.size(), 1) << c.name;
        EXPECT_EQ(accounts.first(),
                  VPNAccount(QStringLiteral("hvperson"), c.profile.status, QStringLiteral("Annually"),
                             QStringLiteral("stripe"), QStringLiteral("2031-01-31"), QString()))
            << c.name;
    }
}

// --- Token migration ---

// The OAuth service with an authorization the test finishes by hand.
class ManualOAuthService : public OAuthServicing {
public:
    explicit ManualOAuthService(std::shared_ptr<QNetworkAccessManager> network)
        : grant(QVariantMap{{"client_id", "----"}, {"use_pkce", true}},
                OAuth2CodeGrant::Dependencies{std::move(network), std::nullopt, std::nullopt, nullptr,
                                              std::chrono::seconds(5)}) {}

    OAuth2CodeGrant& oauth() override { return grant; }
    void authorize(std::function<void(const OAuth2Result<bool>&)> callback) override {
        pending.push_back(std::move(callback));
    }
    void logout() override { grant.forgetTokens(); }

    void finish(const OAuth2Result<bool>& result) {
        for (const auto& callback : std::exchange(pending, {}))
            callback(result);
    }

    OAuth2CodeGrant grant;
    std::vector<std::function<void(const OAuth2Result<bool>&)>> pending;
};

class TokenMigrationTest : public AuthFixture {
protected:
    std::shared_ptr<UserAuthentication> signInWithManualService() {
        manual = std::make_shared<ManualOAuthService>(network);
        SignInEnvironment environment;
        environment.tokens = tokens.get();
        environment.center = &center;
        environment.alerts = alerts;
        return std::make_shared<UserAuthentication>(*client, preferences(), user(), appPreferences(),
                                                    tracker(), keel(), ErrorSender(reports), manual,
                                                    environment);
    }

    // The API token the older sign-in left in the keychain.
    void storeApiToken(const QString& token) {
        Keychain(QString::fromLatin1(AppPreferences::KeychainPrefix))
            .set(token, QStringLiteral("DEVELOPMENT_API_dialer-api/authorization"));
    }

    std::shared_ptr<ManualOAuthService> manual;
};

// Regression: the migration used to complete before the grant's
// authorization had ended.
TEST_F(TokenMigrationTest, CompletesOnceTheGrantHasAuthorizedTheImportedTokens) {
    storeApiToken(backend->signIn(QString::fromLatin1(Email)).accessToken);
    User record = user();
    record.setUuid(QString::fromLatin1(Uuid));
    record.setVpnUsername(QString::fromLatin1(VpnUsername));
    auto signIn = signInWithManualService();

    std::optional<ApiResult<MigrateTokenResponseModel>> outcome;
    signIn->migrateToken([&](const ApiResult<MigrateTokenResponseModel>& r) { outcome = r; });
    ASSERT_TRUE(waitFor([&] { return !manual->pending.empty(); }));
    EXPECT_FALSE(outcome);
    EXPECT_FALSE(manual->grant.accessToken().isEmpty());
    EXPECT_FALSE(manual->grant.refreshToken().isEmpty());

    manual->finish(OAuth2Result<bool>::success(true));
    ASSERT_TRUE(outcome);
    ASSERT_TRUE(outcome->isSuccess());
    EXPECT_EQ(outcome->value().token, manual->grant.accessToken());
    EXPECT_EQ(outcome->value().refreshToken, manual->grant.refreshToken());

    const QJsonObject sent =
        backend->requestsTo(BackendPaths::api("/user/importtoken")).first().json().object();
    EXPECT_EQ(sent.value("uuid").toString(), QString::fromLatin1(Uuid));
    EXPECT_EQ(sent.value("username").toString(), QString::fromLatin1(VpnUsername));
    EXPECT_FALSE(sent.value("token").toString().isEmpty());
    EXPECT_EQ(analytics->count(QStringLiteral("app_fail_fetch_user_details")), 0);
}

TEST_F(TokenMigrationTest, AFailedAuthorizationIsReportedAndTheMigrationStillCompletes) {
    storeApiToken(backend->signIn(QString::fromLatin1(Email)).accessToken);
    auto signIn = signInWithManualService();
    std::optional<ApiResult<MigrateTokenResponseModel>> outcome;
    signIn->migrateToken([&](const ApiResult<MigrateTokenResponseModel>& r) { outcome = r; });
    ASSERT_TRUE(waitFor([&] { return !manual->pending.empty(); }));

    manual->finish(OAuth2Result<bool>::failure(OAuth2Error(Kind::TokenRequestRejected, "refused")));
    ASSERT_TRUE(outcome && outcome->isSuccess());
    const QVariantMap event =
        analytics->last(QStringLiteral("app_fail_fetch_user_details")).value_or(QVariantMap());
    EXPECT_EQ(event.value("reason").toString(), QStringLiteral("refused"));
    EXPECT_EQ(event.value("error_code").toInt(), static_cast<int>(Kind::TokenRequestRejected));
    EXPECT_EQ(event.value("method").toString(), QStringLiteral("fa_already_logged_in"));
    EXPECT_EQ(event.value("action").toString(), QStringLiteral("refresh token"));
}

TEST_F(TokenMigrationTest, ARefusedImportChangesNothing) {
    auto signIn = signInWithManualService();
    std::optional<ApiResult<MigrateTokenResponseModel>> outcome;
    signIn->migrateToken([&](const ApiResult<MigrateTokenResponseModel>& r) { outcome = r; });
    ASSERT_TRUE(waitFor([&] { return outcome.has_value(); }));
    ASSERT_FALSE(outcome->isSuccess());
    EXPECT_EQ(outcome->error().code, 401);
    EXPECT_TRUE(manual->pending.empty());
    EXPECT_TRUE(manual->grant.accessToken().isEmpty());

    // Nothing stored: the three parameters go out as empty texts.
    const QJsonObject sent =
        backend->requestsTo(BackendPaths::api("/user/importtoken")).first().json().object();
    for (const char* key : {"uuid", "username", "token"}) {
        ASSERT_TRUE(sent.value(QLatin1String(key)).isString()) << key;
        EXPECT_TRUE(sent.value(QLatin1String(key)).toString().isEmpty()) << key;
    }
}

} // namespace
