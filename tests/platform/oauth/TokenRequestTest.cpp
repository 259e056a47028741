#include "GrantFixture.h"
#include "OAuth2Pkce.h"
#include "OAuth2TokenResponse.h"
#include "WaitUntil.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <ostream>
#include <vector>

namespace {

using Kind = OAuth2Error::Kind;
using namespace std::chrono_literals;

QByteArray tokens(const QJsonObject& json) {
    return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

const QByteArray kFirstPair = tokens(
    {{"access_token", "at-1"}, {"token_type", "Bearer"}, {"expires_in", 60}, {"refresh_token", "rt-1"}});

class TokenRequestTest : public GrantFixture {
protected:
    // Signs in through the authorizer and the redirect; true when authorize()
    // succeeded.
    bool signIn(OAuth2CodeGrant& grant) {
        QUrl shown;
        grant.setAuthorizer([&](const QUrl& url) { shown = url; });
        std::optional<OAuth2Result<bool>> outcome;
        grant.authorize([&](const OAuth2Result<bool>& r) { outcome = r; });
        if (shown.isEmpty())
            return false;
        if (!grant.handleRedirectURL(redirectFor(shown, QStringLiteral("state={state}&code=abc")))
                 .isSuccess())
            return false;
        lastAuthorizeUrl = shown;
        return waitUntil([&] { return outcome.has_value(); }) && outcome->isSuccess();
    }

    QUrl lastAuthorizeUrl;
};

TEST_F(TokenRequestTest, TheCodeIsExchangedWithItsVerifierAndTheTokensAreKept) {
    answerTokenRequests(200, kFirstPair);
    auto grant = makeGrant();
    ASSERT_TRUE(signIn(*grant));

    ASSERT_EQ(server->requestCount(), 1);
    const RecordedRequest request = server->requests().first();
    EXPECT_EQ(request.method, "POST");
    EXPECT_TRUE(request.header("Content-Type").startsWith("application/x-www-form-urlencoded"));
    const QUrlQuery form = lastTokenForm();
    EXPECT_EQ(form.queryItemValue("grant_type"), QStringLiteral("authorization_code"));
    EXPECT_EQ(form.queryItemValue("code"), QStringLiteral("abc"));
    EXPECT_EQ(form.queryItemValue("redirect_uri", QUrl::FullyDecoded), QString::fromLatin1(RedirectUri));
    EXPECT_EQ(form.queryItemValue("client_id"), QStringLiteral("----"));
    EXPECT_FALSE(form.hasQueryItem("client_secret")); // empty secrets are not sent
    EXPECT_EQ(OAuth2Pkce::challengeS256(form.queryItemValue("code_verifier")),
              item(lastAuthorizeUrl, QStringLiteral("code_challenge")));

    EXPECT_EQ(grant->accessToken(), QStringLiteral("at-1"));
    EXPECT_EQ(grant->refreshToken(), QStringLiteral("rt-1"));
    EXPECT_EQ(grant->accessTokenExpiry(), clock.now().addSecs(60));

    // The keychain copy serves the next run; forgetting removes it.
    auto nextRun = makeGrant();
    EXPECT_EQ(nextRun->accessToken(), QStringLiteral("at-1"));
    EXPECT_EQ(nextRun->refreshToken(), QStringLiteral("rt-1"));
    nextRun->forgetTokens();
    EXPECT_TRUE(makeGrant()->accessToken().isEmpty());
    EXPECT_TRUE(makeGrant()->refreshToken().isEmpty());
}

TEST_F(TokenRequestTest, WithoutKeychainTheTokensStayInMemory) {
    answerTokenRequests(200, kFirstPair);
    auto grant = makeGrant({{QStringLiteral("keychain"), false}});
    ASSERT_TRUE(signIn(*grant));
    EXPECT_EQ(grant->accessToken(), QStringLiteral("at-1"));
    EXPECT_TRUE(makeGrant()->accessToken().isEmpty());
}

TEST_F(TokenRequestTest, AClientSecretGoesWithTheRequestWhenConfigured) {
    answerTokenRequests(200, kFirstPair);
    auto grant = makeGrant({{QStringLiteral("client_secret"), QStringLiteral("s&cr+t")}});
    ASSERT_TRUE(signIn(*grant));
    EXPECT_EQ(lastTokenForm().queryItemValue("client_secret", QUrl::FullyDecoded), QStringLiteral("s&cr+t"));
}

TEST_F(TokenRequestTest, AnUnexpiredTokenNeedsNoRequest) {
    auto grant = makeGrant();
    grant->setAccessToken(QStringLiteral("migrated"));
    std::optional<OAuth2Result<bool>> outcome;
    grant->authorize([&](const OAuth2Result<bool>& r) { outcome = r; });
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->isSuccess());
    EXPECT_EQ(server->requestCount(), 0);
}

TEST_F(TokenRequestTest, AnExpiredTokenIsRefreshedAndCallersWaitingMeanwhileShareTheRequest) {
    answerTokenRequests(200, kFirstPair);
    auto grant = makeGrant();
    ASSERT_TRUE(signIn(*grant));
    clock.advance(61s);
    EXPECT_FALSE(grant->hasUnexpiredAccessToken());

    answerTokenRequests(200, tokens({{"access_token", "at-2"}, {"expires_in", "120"}}));
    std::vector<OAuth2Result<bool>> outcomes;
    grant->authorize([&](const OAuth2Result<bool>& r) { outcomes.push_back(r); });
    grant->authorize([&](const OAuth2Result<bool>& r) { outcomes.push_back(r); });
    ASSERT_TRUE(waitUntil([&] { return outcomes.size() == 2; }));

    EXPECT_TRUE(outcomes[0].isSuccess() && outcomes[1].isSuccess());
    EXPECT_EQ(server->requestCount(), 2);
    const QUrlQuery form = lastTokenForm();
    EXPECT_EQ(form.queryItemValue("grant_type"), QStringLiteral("refresh_token"));
    EXPECT_EQ(form.queryItemValue("refresh_token"), QStringLiteral("rt-1"));
    EXPECT_EQ(grant->accessToken(), QStringLiteral("at-2"));
    EXPECT_EQ(grant->refreshToken(), QStringLiteral("rt-1")); // kept: the answer sent none
    EXPECT_EQ(grant->accessTokenExpiry(), clock.now().addSecs(120));
}

TEST_F(TokenRequestTest, ARefusedRefreshTokenIsDroppedAndSignInStartsAgain) {
    answerTokenRequests(200, kFirstPair);
    auto grant = makeGrant();
    ASSERT_TRUE(signIn(*grant));
    clock.advance(61s);

    answerTokenRequests(400, tokens({{"error", "invalid_grant"}}));
    QUrl shownAgain;
    grant->setAuthorizer([&](const QUrl& url) { shownAgain = url; });
    std::optional<OAuth2Result<bool>> outcome;
    grant->authorize([&](const OAuth2Result<bool>& r) { outcome = r; });
    ASSERT_TRUE(waitUntil([&] { return !shownAgain.isEmpty(); }));
    EXPECT_FALSE(outcome);
    EXPECT_TRUE(grant->refreshToken().isEmpty());
    EXPECT_TRUE(makeGrant()->refreshToken().isEmpty());

    grant->abortAuthorization();
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->error().kind(), Kind::Cancelled);
}

TEST_F(TokenRequestTest, WithoutAnAuthorizerSignInCannotStart) {
    auto grant = makeGrant();
    std::optional<OAuth2Result<bool>> outcome;
    grant->authorize([&](const OAuth2Result<bool>& r) { outcome = r; });
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->error().kind(), Kind::NoAuthorizer);

    outcome.reset();
    grant->refreshTokens([&](const OAuth2Result<bool>& r) { outcome = r; });
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->error().kind(), Kind::NoRefreshToken);
}

TEST_F(TokenRequestTest, ATokenEndpointWithoutTlsIsNotAsked) {
    auto grant =
        makeGrant({{QStringLiteral("token_uri"), QStringLiteral("http://127.0.0.1:1/oauth2/token")}});
    grant->setRefreshToken(QStringLiteral("rt"));
    std::optional<OAuth2Result<bool>> outcome;
    grant->refreshTokens([&](const OAuth2Result<bool>& r) { outcome = r; });
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->error().kind(), Kind::TokenRequestFailed);
    EXPECT_EQ(server->requestCount(), 0);
}

TEST_F(TokenRequestTest, AGrantDestroyedDuringARequestEndsItAsCancelled) {
    ScriptedResponse slow = ScriptedResponse::withStatus(200, kFirstPair);
    slow.delay = 5s;
    server->route("POST", QStringLiteral("/oauth2/token"), slow);
    auto grant = makeGrant();
    grant->setRefreshToken(QStringLiteral("rt"));
    int heard = 0;
    std::optional<Kind> kind;
    grant->refreshTokens([&](const OAuth2Result<bool>& r) {
        ++heard;
        kind = r.isSuccess() ? std::nullopt : std::optional<Kind>(r.error().kind());
    });
    ASSERT_TRUE(server->waitForRequests(1));
    grant.reset();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(kind, Kind::Cancelled);
}

struct ParseCase {
    const char* name;
    int status;
    const char* body;
    std::optional<Kind> failure;
};

void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

class TokenResponseParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(TokenResponseParse, ReadsTheAnswer) {
    const ParseCase& c = GetParam();
    const auto result = OAuth2TokenResponse::parse(c.status, QByteArray(c.body));
    if (!c.failure) {
        ASSERT_TRUE(result.isSuccess());
        EXPECT_EQ(result.value().accessToken, QStringLiteral("at"));
        return;
    }
    ASSERT_FALSE(result.isSuccess());
    EXPECT_EQ(kindName(result.error().kind()), kindName(*c.failure));
    EXPECT_EQ(result.error().httpStatus(), c.status);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TokenResponseParse,
    ::testing::Values(
        ParseCase{"complete", 200, R"({"access_token":"at","expires_in":10})", std::nullopt},
        ParseCase{"no_access_token", 200, R"({"token_type":"Bearer"})", Kind::InvalidTokenResponse},
        ParseCase{"empty_access_token", 200, R"({"access_token":""})", Kind::InvalidTokenResponse},
        ParseCase{"not_json", 200, "<html>", Kind::InvalidTokenResponse},
        ParseCase{"oauth_error", 400, R"({"error":"invalid_grant"})", Kind::TokenRequestRejected},
        ParseCase{"server_failure", 502, "Bad Gateway", Kind::TokenRequestFailed},
        ParseCase{"no_response", 0, "", Kind::TokenRequestFailed}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

} // namespace
