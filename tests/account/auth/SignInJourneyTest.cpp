// A user signs in through the OAuth road and through the stored session at
// launch, and signs out again, against the local fake back end.
#include "AuthFixture.h"

#include <DemoAccounts.h>
#include <LoginModel.h>
#include <OAuth2CodeGrant.h>
#include <OAuth2Pkce.h>

#include <QNetworkReply>
#include <QUrlQuery>

namespace {

class RecordingLoginDelegate : public LoginModelDelegate {
public:
    void showAccountPicker() override { ++pickers; }
    void setRequestState(bool inProcess) override { states.push_back(inProcess); }

    int pickers = 0;
    std::vector<bool> states;
};

class SignInJourneyTest : public AuthFixture {
protected:
    // What the browser does on the sign-in page: post the form and read
    // where the page redirects to.
    QUrl submitSignInPage(const QUrl& authorizeUrl, const QString& email, const QString& password) {
        const QUrlQuery authorize(authorizeUrl);
        QUrlQuery form;
        form.addQueryItem(QStringLiteral("email"), email);
        form.addQueryItem(QStringLiteral("password"), password);
        form.addQueryItem(QStringLiteral("redirect_uri"),
                          authorize.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
        form.addQueryItem(QStringLiteral("state"), authorize.queryItemValue(QStringLiteral("state")));
        QNetworkRequest request(backend->url(QStringLiteral("/oauth2/authorize")));
        request.setSslConfiguration(FakeBackend::sslConfiguration());
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QStringLiteral("application/x-www-form-urlencoded"));
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        QNetworkReply* reply = network->post(request, form.toString(QUrl::FullyEncoded).toUtf8());
        EXPECT_TRUE(waitFor([reply] { return reply->isFinished(); }));
        const QUrl location(QString::fromUtf8(reply->rawHeader("Location")));
        reply->deleteLater();
        return location;
    }

    QStringList storedTexts() const {
        QStringList texts;
        for (const QString& key : defaults->keys())
            texts.append(defaults->object(key).toString());
        return texts;
    }
};

TEST_F(SignInJourneyTest, OAuthSignInStoresTheAccountAndSignOutLeavesNoSecret) {
    auto signIn = userAuthentication();
    const std::unique_ptr<OAuth2CodeGrant> screenGrant = makeScreenGrant();
    OAuth2CodeGrant& grant = *screenGrant;

    // The authorize URL carries this attempt's state and S256 challenge.
    const QUrl authorizeUrl = grant.requestAuthorizationCode({});
    const QUrlQuery authorize(authorizeUrl);
    ASSERT_TRUE(authorize.hasQueryItem(QStringLiteral("state")));
    EXPECT_EQ(authorize.queryItemValue(QStringLiteral("code_challenge_method")), QStringLiteral("S256"));

    // The page redirects with the state first and the code last.
    const QUrl redirect = submitSignInPage(authorizeUrl, QString::fromLatin1(DemoAccounts::Email),
                                           QString::fromLatin1(DemoAccounts::Password));
    ASSERT_TRUE(redirect.toString().startsWith(QString::fromLatin1(CallbackUri)));

    std::optional<AuthenticationCase> outcome;
    signIn->handleOAuthRedirect(redirect, grant, [&](const AuthenticationCase& c) { outcome = c; });
    ASSERT_TRUE(waitFor([&] { return outcome.has_value(); }));
    ASSERT_TRUE(outcome->is<AuthenticationCase::SingleSubscription>()) << outcome->name().toStdString();

    // The exchange named the realm, the redirect URI and the verifier whose
    // challenge went out.
    const QList<RecordedRequest> exchanges = backend->requestsTo(QStringLiteral("/auth/token"));
    ASSERT_EQ(exchanges.size(), 1);
    const QJsonObject exchange = exchanges.first().json().object();
    EXPECT_EQ(exchange.value("realm").toString(), QStringLiteral("HarborlineVPN"));
    EXPECT_EQ(exchange.value("redirect_uri").toString(), QString::fromLatin1(CallbackUri));
    EXPECT_EQ(OAuth2Pkce::challengeS256(exchange.value("code_verifier").toString()),
              authorize.queryItemValue(QStringLiteral("code_challenge")));

    // Tokens and profile are stored.
    EXPECT_FALSE(tokens->iws_accessToken.isEmpty());
    EXPECT_EQ(user().vpnUsername(), QString::fromLatin1(DemoAccounts::VpnUsername));
    EXPECT_EQ(user().loginMethod(), User::LoginMethod::Email);
    ASSERT_EQ(preferences().vpnAccounts().size(), 1);

    // The model fetches the account's VPN password and lands.
    RecordingLoginDelegate delegate;
    LoginModel model(signIn, preferences(), user(), alerts);
    model.setDelegate(&delegate);
    model.handle(*outcome);
    ASSERT_TRUE(waitFor([&] { return user().loggedIn(); }));
    EXPECT_EQ(delegate.states, (std::vector<bool>{true, false}));
    EXPECT_EQ(user().vpnPassword(), QString::fromLatin1(DemoAccounts::VpnPassword));
    ASSERT_EQ(sdk->credentials.size(), 1u);
    EXPECT_EQ(sdk->credentials.front().username(), QString::fromLatin1(DemoAccounts::VpnUsername));
    EXPECT_EQ(sdk->credentials.front().password(), QString::fromLatin1(DemoAccounts::VpnPassword));
    ASSERT_TRUE(reports->reportUser);
    EXPECT_EQ(reports->reportUser->username, QString::fromLatin1(DemoAccounts::VpnUsername));
    EXPECT_TRUE(alerts->shown.isEmpty());

    // Sign-out: the OAuth service forgets the tokens, the record is wiped.
    const QString accessToken = tokens->iws_accessToken;
    const QString refreshToken = tokens->iws_refreshToken;
    oauthService()->logout();
    user().clear();
    EXPECT_TRUE(keychain->keys().isEmpty()) << keychain->keys().join(QLatin1Char(' ')).toStdString();
    const QStringList texts = storedTexts();
    for (const QString& secret : {accessToken, refreshToken, QString::fromLatin1(DemoAccounts::VpnPassword)})
        EXPECT_FALSE(texts.contains(secret));
    for (const char* key : {"oem-at", "oem-rt", "oem-ate", "oem-rte"})
        EXPECT_FALSE(defaults->contains(QString::fromLatin1(key))) << key;
    EXPECT_TRUE(tokens->iws_accessToken.isEmpty());
    EXPECT_EQ(cookieClears, 1);
}

TEST_F(SignInJourneyTest, TheStoredSessionSignsInAtLaunch) {
    // Signed in before, but the VPN password is not in the keychain.
    storeSession(QString::fromLatin1(DemoAccounts::Email), QString::fromLatin1(DemoAccounts::VpnUsername),
                 {});
    auto signIn = userAuthentication();

    std::optional<AppLaunchCase> outcome;
    signIn->checkOnLaunch([&](const AppLaunchCase& c) { outcome = c; });
    ASSERT_TRUE(waitFor([&] { return outcome.has_value(); }));
    ASSERT_TRUE(outcome->is<AppLaunchCase::Authenticated>()) << outcome->name().toStdString();
    signIn->finishSignIn();

    EXPECT_EQ(user().vpnPassword(), QString::fromLatin1(DemoAccounts::VpnPassword));
    ASSERT_EQ(sdk->credentials.size(), 1u);
    EXPECT_EQ(sdk->credentials.front().password(), QString::fromLatin1(DemoAccounts::VpnPassword));
    EXPECT_TRUE(user().loggedIn());

    // With the password stored, the next launch needs no request at all.
    backend->clearRequests();
    outcome.reset();
    userAuthentication()->resumeStoredSession([&](const AppLaunchCase& c) { outcome = c; });
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->is<AppLaunchCase::Authenticated>());
    EXPECT_EQ(backend->requestCount(), 0);
}

} // namespace
