#include "GrantFixture.h"
#include "OAuth2Pkce.h"

#include <QRegularExpression>
#include <QSet>

namespace {

// RFC 7636, appendix B.
TEST(Pkce, S256ChallengeMatchesTheRfcExample) {
    EXPECT_EQ(OAuth2Pkce::challengeS256(QStringLiteral("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk")),
              QStringLiteral("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"));
}

TEST(Pkce, VerifiersAndStatesAreFreshUnreservedTextOfTheRecommendedLength) {
    const QRegularExpression unreserved(QStringLiteral("^[A-Za-z0-9_-]{43}$"));
    QSet<QString> seen;
    for (int i = 0; i < 50; ++i) {
        const QString verifier = OAuth2Pkce::makeVerifier();
        const QString state = OAuth2Pkce::makeState();
        EXPECT_TRUE(unreserved.match(verifier).hasMatch()) << verifier.toStdString();
        EXPECT_TRUE(unreserved.match(state).hasMatch()) << state.toStdString();
        seen.insert(verifier);
        seen.insert(state);
    }
    EXPECT_EQ(seen.size(), 100);
}

using AuthorizeUrlTest = GrantFixture;

TEST_F(AuthorizeUrlTest, AddsWhatTheConfiguredAddressLacks) {
    auto grant = makeGrant();
    const QUrl url = grant->requestAuthorizationCode({});

    EXPECT_EQ(url.host(), QStringLiteral("signin.example.test"));
    EXPECT_EQ(url.path(), QStringLiteral("/oauth2/authorize"));
    EXPECT_EQ(item(url, QStringLiteral("response_type")), QStringLiteral("code"));
    EXPECT_EQ(item(url, QStringLiteral("client_id")), QStringLiteral("----"));
    EXPECT_EQ(item(url, QStringLiteral("redirect_uri")), QString::fromLatin1(RedirectUri));
    EXPECT_EQ(item(url, QStringLiteral("scope")), QStringLiteral("offline_access"));
    EXPECT_EQ(item(url, QStringLiteral("state")).value_or(QString()).size(), 43);
    EXPECT_EQ(item(url, QStringLiteral("code_challenge_method")), QStringLiteral("S256"));
    EXPECT_EQ(item(url, QStringLiteral("code_challenge")).value_or(QString()).size(), 43);
}

// The sign-in screens configure a provider's address with its own client,
// scope and hint: those stay as they are and are not repeated.
TEST_F(AuthorizeUrlTest, KeepsTheItemsTheConfiguredAddressCarries) {
    const QString authorize =
        QStringLiteral("https://signin.example.test/realms/HarborlineVPN/protocol/openid-connect/auth"
                       "?client_id=apps&redirect_uri=%1&response_type=code&scope=openid&kc_idp_hint=google")
            .arg(QString::fromLatin1(RedirectUri));
    auto grant = makeGrant({{QStringLiteral("authorize_uri"), authorize}});
    const QUrl url = grant->requestAuthorizationCode({});
    const QUrlQuery query(url);

    for (const char* name : {"client_id", "redirect_uri", "response_type", "scope", "kc_idp_hint", "state"})
        EXPECT_EQ(query.allQueryItemValues(QString::fromLatin1(name)).size(), 1) << name;
    EXPECT_EQ(item(url, QStringLiteral("client_id")), QStringLiteral("apps"));
    EXPECT_EQ(item(url, QStringLiteral("scope")), QStringLiteral("openid"));
    EXPECT_EQ(item(url, QStringLiteral("kc_idp_hint")), QStringLiteral("google"));
    EXPECT_EQ(item(url, QStringLiteral("redirect_uri")), QString::fromLatin1(RedirectUri));
}

TEST_F(AuthorizeUrlTest, EveryAttemptHasItsOwnStateAndVerifier) {
    auto grant = makeGrant();
    std::optional<OAuth2AuthorizationCode> accepted;
    const QUrl first = grant->requestAuthorizationCode({});
    const QUrl second = grant->requestAuthorizationCode([&](const OAuth2Result<OAuth2AuthorizationCode>& r) {
        if (r.isSuccess())
            accepted = r.value();
    });
    EXPECT_NE(item(first, QStringLiteral("state")), item(second, QStringLiteral("state")));
    EXPECT_NE(item(first, QStringLiteral("code_challenge")), item(second, QStringLiteral("code_challenge")));

    ASSERT_TRUE(
        grant->handleRedirectURL(redirectFor(second, QStringLiteral("state={state}&code=abc"))).isSuccess());
    ASSERT_TRUE(accepted);
    // The verifier the exchange sends is the one whose challenge went out.
    EXPECT_EQ(OAuth2Pkce::challengeS256(accepted->codeVerifier),
              item(second, QStringLiteral("code_challenge")));
}

TEST_F(AuthorizeUrlTest, WithoutPkceNoChallengeGoesOutAndNoVerifierComesBack) {
    auto grant = makeGrant({{QStringLiteral("use_pkce"), false}});
    const QUrl url = grant->requestAuthorizationCode({});
    EXPECT_FALSE(item(url, QStringLiteral("code_challenge")));
    EXPECT_FALSE(item(url, QStringLiteral("code_challenge_method")));
    const auto result = grant->handleRedirectURL(redirectFor(url, QStringLiteral("state={state}&code=abc")));
    ASSERT_TRUE(result.isSuccess());
    EXPECT_TRUE(result.value().codeVerifier.isEmpty());
}

TEST_F(AuthorizeUrlTest, TheAuthorizerIsHandedTheUrl) {
    auto grant = makeGrant();
    QList<QUrl> shown;
    grant->setAuthorizer([&](const QUrl& url) { shown.append(url); });
    const QUrl url = grant->requestAuthorizationCode({});
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first(), url);
}

} // namespace
