// The application's OAuth service: its grant's settings and links, and the
// sign-out that forgets every token.
#include "AuthFixture.h"

#include <OAuth2TokenStorage.h>

#include <QUrlQuery>

namespace {

class OAuthServiceTest : public AuthFixture {};

TEST_F(OAuthServiceTest, TheGrantOpensTheRegisterPageUnlessTheUserSignedInThroughTheLoginPage) {
    const QString authority = BackendHosts::authority(backend->baseUrl());
    const QString tail = QStringLiteral("?env=DEVELOPMENT&client_id=----&response_type=code"
                                        "&redirect_uri=harborlinevpn%3A%2F%2Fhome");
    const struct {
        std::optional<bool> authenticatedViaLogin;
        const char* path;
    } cases[] = {
        {std::nullopt, "/oauth2/register"}, {false, "/oauth2/register"}, {true, "/oauth2/authorize"}};
    for (const auto& c : cases) {
        defaults->clear();
        service.reset();
        if (c.authenticatedViaLogin)
            defaults->setBoolean(QStringLiteral("UserPreferences.authenticatedViaLogin"),
                                 *c.authenticatedViaLogin);
        OAuth2CodeGrant& grant = oauthService()->oauth();
        const QString expected = QStringLiteral("https://") + authority + QLatin1String(c.path) + tail;
        EXPECT_EQ(oauthService()->settings().value("authorize_uri").toString(), expected);
        EXPECT_EQ(grant.settings().authorizeUri, QUrl(expected));
        // The choice holds for the process.
        defaults->setBoolean(QStringLiteral("UserPreferences.authenticatedViaLogin"),
                             !c.authenticatedViaLogin.value_or(false));
        EXPECT_EQ(&oauthService()->oauth(), &grant);
        EXPECT_EQ(oauthService()->oauth().settings().authorizeUri, QUrl(expected));
    }
}

TEST_F(OAuthServiceTest, TheSettingsAreThoseOfTheSignInService) {
    const QVariantMap& settings = oauthService()->settings();
    EXPECT_EQ(settings.value("client_id").toString(), QStringLiteral("----"));
    EXPECT_EQ(settings.value("client_secret").toString(), QString());
    EXPECT_EQ(settings.value("token_uri").toString(),
              backend->url(QStringLiteral("/oauth2/token")).toString());
    EXPECT_EQ(settings.value("redirect_uris").toStringList(), QStringList{QStringLiteral("zuze2v")});
    EXPECT_EQ(settings.value("scope").toString(), QStringLiteral("offline_access"));
    EXPECT_TRUE(settings.value("use_pkce").toBool());
    EXPECT_TRUE(settings.value("keychain").toBool());
    EXPECT_FALSE(settings.contains("authorize_uri")); // until the grant is built
}

TEST_F(OAuthServiceTest, WithoutAReleaseCodeTheLinksNameProduction) {
    const SignInConfiguration configuration = SignInConfiguration::fromBundle(
        BundleInfo(
            QVariantMap{{QStringLiteral("Application Bundle identifier"), QStringLiteral("com.example.x")}}),
        BackendHosts(QStringLiteral("api.example.test"), {}, {}, {}));
    EXPECT_EQ(configuration.signInHost, QStringLiteral("api.example.test"));
    EXPECT_TRUE(configuration.authorizeLink().contains(QStringLiteral("?env=PRODUCTION&")));
    EXPECT_EQ(configuration.callbackUri(), QStringLiteral("b2bvolix://com.example.x/callback"));
    EXPECT_EQ(configuration.tokenUri(), QUrl(QStringLiteral("https://api.example.test/oauth2/token")));
}

// Sign-out used to empty the tokens in memory only: the next launch read
// them back from the settings.
TEST_F(OAuthServiceTest, LogoutForgetsEveryTokenEverywhere) {
    storeBackendTokens(QStringLiteral("demo@harborline.test"));
    OAuth2CodeGrant& grant = oauthService()->oauth();
    grant.setAccessToken(QStringLiteral("grant-access"));
    grant.setRefreshToken(QStringLiteral("grant-refresh"));
    ASSERT_FALSE(keychain->keys().isEmpty());

    oauthService()->logout();

    EXPECT_TRUE(grant.accessToken().isEmpty());
    EXPECT_TRUE(grant.refreshToken().isEmpty());
    EXPECT_TRUE(tokens->iws_accessToken.isEmpty());
    EXPECT_TRUE(tokens->iws_refreshToken.isEmpty());
    EXPECT_EQ(tokens->iws_expiry, 0);
    EXPECT_EQ(tokens->iws_refreshToken_expiry, 0);
    EXPECT_TRUE(keychain->keys().isEmpty()) << keychain->keys().join(' ').toStdString();
    for (const char* key : {"oem-at", "oem-rt", "oem-ate", "oem-rte", "oem_type", "access_token_created_at"})
        EXPECT_FALSE(defaults->contains(QString::fromLatin1(key))) << key;
    EXPECT_EQ(cookieClears, 1);

    // A fresh start finds nothing to restore.
    AppManager restarted(*defaults, Keychain(QString::fromLatin1(AppManager::KeychainPrefix)), clock);
    restarted.restoreTokens();
    EXPECT_TRUE(restarted.iws_accessToken.isEmpty());
}

TEST_F(OAuthServiceTest, LogoutBeforeAnyUseBuildsTheGrantFirst) {
    oauthService()->logout();
    EXPECT_TRUE(oauthService()->settings().contains("authorize_uri"));
    EXPECT_TRUE(oauthService()->oauth().accessToken().isEmpty());
}

TEST_F(OAuthServiceTest, AuthorizeSucceedsAtOnceWithAnImportedToken) {
    oauthService()->oauth().setAccessToken(QStringLiteral("imported"));
    std::optional<OAuth2Result<bool>> outcome;
    oauthService()->authorize([&](const OAuth2Result<bool>& r) { outcome = r; });
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->isSuccess());
}

} // namespace
