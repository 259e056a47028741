#include "ApiFixture.h"
#include "AppPreferences.h"
#include "HttpResponseModel.h"
#include "Keychain.h"
#include "SupportAPIResponseModel.h"
#include "TestCipher.h"
#include "WaitUntil.h"

#include <QJsonArray>
#include <QMutex>

namespace {

const QString ProtectedPath = QStringLiteral("/HarborlineVPN/user/dedicatedipdetail/v3");
const QString RenewalPath = QStringLiteral("/refresh/token");

QJsonObject renewedPair() {
    return QJsonObject{{"oem-at", "at-new"},
                       {"oem-rt", "rt-new"},
                       {"oem-ate", 600},
                       {"oem-rte", 7200},
                       {"oem-type", "Bearer"}};
}

class TokenRenewalTest : public ApiFixture {
protected:
    void SetUp() override {
        ApiFixture::SetUp();
        // The protected operation accepts only the renewed token.
        server->route("GET", ProtectedPath, [](const RecordedRequest& request) {
            if (request.header("Authorization") == "Bearer at-new")
                return ScriptedResponse::withJson(200, envelope(QJsonObject{{"tid", "ok"}}));
            return ScriptedResponse::withStatus(401, R"({"error":"expired"})");
        });
    }

    void scriptRenewal(ScriptedResponse response,
                       std::chrono::milliseconds delay = std::chrono::milliseconds(0)) {
        response.delay = delay;
        server->route("POST", RenewalPath, response);
    }

    int renewalRequests() const {
        int count = 0;
        for (const RecordedRequest& request : server->requests())
            count += request.path == RenewalPath ? 1 : 0;
        return count;
    }

    // Sends `count` protected requests and waits for all of them.
    QList<ApiResult<SupportAPIResponseModel>> callProtected(Networking& networking, int count = 1,
                                                            Endpoint endpoint = Endpoint::DedicatedIp) {
        QList<ApiResult<SupportAPIResponseModel>> results;
        int completions = 0;
        for (int i = 0; i < count; ++i) {
            networking.get<SupportAPIResponseModel>(endpoint, std::nullopt,
                                                    [&](const ApiResult<SupportAPIResponseModel>& result) {
                                                        results.append(result);
                                                        ++completions;
                                                    });
        }
        EXPECT_TRUE(waitForCompletions(completions, count));
        // Anything still queued would show as a second completion.
        int turns = 0;
        waitUntil([&] { return ++turns > 20; }, std::chrono::milliseconds(200));
        EXPECT_EQ(completions, count) << "each request completes exactly once";
        return results;
    }

    QString keychainToken(const char* scope) const {
        return AppPreferences(*defaults, Keychain(QString::fromLatin1(AppPreferences::KeychainPrefix)),
                              *center, bundle)
            .apiValue(QLatin1String(scope));
    }
};

TEST_F(TokenRenewalTest, ParallelUnauthorisedRequestsShareOneRenewal) {
    signIn(QStringLiteral("at-old"), QStringLiteral("rt-old"));
    scriptRenewal(ScriptedResponse::withJson(200, renewalReply(renewedPair())),
                  std::chrono::milliseconds(300));
    Networking& networking = client();

    const auto results = callProtected(networking, 3);

    EXPECT_EQ(renewalRequests(), 1);
    ASSERT_EQ(results.size(), 3);
    for (const auto& result : results) {
        ASSERT_FALSE(result.isSuccess());
        EXPECT_EQ(result.error().code, 401) << "the request that met the expiry is not sent again";
    }
    // The renewal itself: the stored refresh token and the realm, no
    // authorisation headers.
    RecordedRequest renewal;
    for (const RecordedRequest& request : server->requests())
        if (request.path == RenewalPath)
            renewal = request;
    EXPECT_EQ(renewal.json().object(),
              (QJsonObject{{"refresh_token", "rt-old"}, {"realm", "HarborlineVPN"}}));
    EXPECT_FALSE(renewal.hasHeader("Authorization"));
    EXPECT_FALSE(renewal.hasHeader("Token"));

    EXPECT_EQ(tokens->iws_accessToken, "at-new");
    EXPECT_EQ(tokens->iws_refreshToken, "rt-new");
    EXPECT_EQ(tokens->iws_refreshToken_expiry, 7200);
    EXPECT_EQ(tokens->iws_createdAt, std::optional<QDateTime>(clock->now()));
    EXPECT_EQ(keychainToken("dialer-api/user"), "at-new");

    // Later requests carry the renewed token.
    const auto later = callProtected(networking);
    ASSERT_TRUE(later.first().isSuccess());
    EXPECT_EQ(renewalRequests(), 1);
}

TEST_F(TokenRenewalTest, EachWaitingScopeGetsTheRenewedTokenInTheKeychain) {
    signIn(QStringLiteral("at-old"), QStringLiteral("rt-old"));
    scriptRenewal(ScriptedResponse::withJson(200, renewalReply(renewedPair())),
                  std::chrono::milliseconds(300));
    server->route("GET", "/HarborlineVPN/vpn/account/password", ScriptedResponse::withStatus(401));
    Networking& networking = client();
    int completions = 0;
    networking.get<SupportAPIResponseModel>(
        Endpoint::DedicatedIp, std::nullopt,
        [&](const ApiResult<SupportAPIResponseModel>&) { ++completions; });
    networking.get<HttpResponseModel<SupportAPIResponseModel>>(
        Endpoint::Password, std::nullopt,
        [&](const ApiResult<HttpResponseModel<SupportAPIResponseModel>>&) { ++completions; });
    ASSERT_TRUE(waitForCompletions(completions, 2));
    EXPECT_EQ(renewalRequests(), 1);
    EXPECT_EQ(keychainToken("dialer-api/user"), "at-new");
    EXPECT_EQ(keychainToken("dialer-api/authorization"), "at-new");
}

TEST_F(TokenRenewalTest, AnExpiredRefreshTokenSignsOutInsteadOfRenewing) {
    signIn(QStringLiteral("at-old"), QStringLiteral("rt-old"), 60);
    clock->advance(std::chrono::seconds(61));
    Networking& networking = client();
    int signOuts = 0;
    networking.setSessionExpiredHandler([&] { ++signOuts; });

    const auto results = callProtected(networking);

    EXPECT_EQ(signOuts, 1);
    EXPECT_EQ(renewalRequests(), 0);
    ASSERT_FALSE(results.first().isSuccess());
    EXPECT_EQ(results.first().error().code, 401);
}

TEST_F(TokenRenewalTest, EveryRenewalThatFailsStoresNothingAndEndsTheRequest) {
    const auto sealedReply = [](const QString& plain) {
        return ScriptedResponse::withJson(200, envelope(QJsonObject{{"code", TestCipher::seal(plain)}}));
    };
    const struct {
        const char* name;
        ScriptedResponse renewal;
    } cases[] = {
        {"no code", ScriptedResponse::withJson(200, envelope(QJsonObject{}))},
        {"null code", ScriptedResponse::withJson(200, envelope(QJsonObject{{"code", QJsonValue::Null}}))},
        {"empty code", ScriptedResponse::withJson(200, envelope(QJsonObject{{"code", ""}}))},
        {"no data", ScriptedResponse::withStatus(500)},
        {"not JSON", ScriptedResponse::withStatus(200, "<html>busy</html>")},
        {"null body", ScriptedResponse::withJson(
                          200, QJsonDocument(QJsonObject{
                                   {"header", QJsonObject{{"response_code", 200}, {"message", "ok"}}},
                                   {"body", QJsonValue::Null}}))},
        {"does not decrypt",
         ScriptedResponse::withJson(200,
                                    envelope(QJsonObject{{"code", "bm90IHNlYWxlZCBhdCBhbGwgYnV0IGxvbmc="}}))},
        {"decrypts to no JSON", sealedReply(QStringLiteral("plain words"))},
        {"decrypts to a mistyped pair", sealedReply(QStringLiteral(R"({"oem-at": 5})"))},
        {"no access token", sealedReply(QStringLiteral(R"({"oem-rt": "rt-new"})"))},
        {"empty access token", sealedReply(QStringLiteral(R"({"oem-at": "", "oem-rt": "rt-new"})"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        signIn(QStringLiteral("at-old"), QStringLiteral("rt-old"));
        scriptRenewal(c.renewal);
        server->clearRequests();

        const auto results = callProtected(client());

        EXPECT_EQ(renewalRequests(), 1);
        ASSERT_FALSE(results.first().isSuccess());
        EXPECT_EQ(results.first().error().code, 401);
        EXPECT_EQ(tokens->iws_accessToken, "at-old");
        EXPECT_EQ(tokens->iws_refreshToken, "rt-old");
        EXPECT_EQ(keychainToken("dialer-api/user"), "");
    }
}

TEST_F(TokenRenewalTest, ARenewalThatFailsInTransportEndsTheRequestWithThatError) {
    signIn(QStringLiteral("at-old"), QStringLiteral("rt-old"));
    scriptRenewal(ScriptedResponse::withJson(200, renewalReply(renewedPair())), std::chrono::seconds(30));
    Networking& networking = client();
    int completions = 0;
    std::optional<ApiResult<SupportAPIResponseModel>> result;
    networking.get<SupportAPIResponseModel>(Endpoint::DedicatedIp, std::nullopt,
                                            [&](const ApiResult<SupportAPIResponseModel>& r) {
                                                result = r;
                                                ++completions;
                                            });
    ASSERT_TRUE(waitUntil([&] { return renewalRequests() == 1; }));
    ASSERT_TRUE(waitUntil([&] {
        if (completions == 0)
            clock->advance(std::chrono::seconds(1));
        return completions == 1;
    }));
    ASSERT_FALSE(result->isSuccess());
    EXPECT_EQ(result->error().code, -1001);
    EXPECT_EQ(tokens->iws_accessToken, "at-old");
}

TEST_F(TokenRenewalTest, WithoutACreationTimeNothingIsRenewedAndTheRequestEnds) {
    tokens->iws_accessToken = QStringLiteral("at-old");
    tokens->iws_refreshToken = QStringLiteral("rt-old");
    tokens->iws_createdAt.reset();
    scriptRenewal(ScriptedResponse::withJson(200, renewalReply(renewedPair())));

    const auto results = callProtected(client());

    EXPECT_EQ(renewalRequests(), 0);
    ASSERT_FALSE(results.first().isSuccess());
    EXPECT_EQ(results.first().error().code, 401);
}

TEST_F(TokenRenewalTest, ARenewalThatFinishesAfterSignOutStoresNothing) {
    signIn(QStringLiteral("at-old"), QStringLiteral("rt-old"));
    scriptRenewal(ScriptedResponse::withJson(200, renewalReply(renewedPair())),
                  std::chrono::milliseconds(400));
    Networking& networking = client();
    int completions = 0;
    networking.get<SupportAPIResponseModel>(
        Endpoint::DedicatedIp, std::nullopt,
        [&](const ApiResult<SupportAPIResponseModel>&) { ++completions; });
    ASSERT_TRUE(waitUntil([&] { return renewalRequests() == 1; }));
    tokens->signOut();
    ASSERT_TRUE(waitForCompletions(completions, 1));

    EXPECT_EQ(tokens->iws_accessToken, "");
    EXPECT_EQ(tokens->iws_refreshToken, "");
    EXPECT_FALSE(Keychain(QString::fromLatin1(AppManager::KeychainPrefix)).get(QStringLiteral("oem-at")));
    EXPECT_FALSE(defaults->contains(QStringLiteral("access_token_created_at")));
    EXPECT_EQ(keychainToken("dialer-api/user"), "");
}

TEST_F(TokenRenewalTest, NoRenewalForAssetHostsOrOtherStatuses) {
    signIn(QStringLiteral("at-old"), QStringLiteral("rt-old"));
    scriptRenewal(ScriptedResponse::withJson(200, renewalReply(renewedPair())));
    server->route("GET", "/HarborlineVPN/mac-2.0/assets/v1/remoteconfig", ScriptedResponse::withStatus(401));
    server->route("GET", "/HarborlineVPN/user/portforwarding/v3", ScriptedResponse::withStatus(500));
    Networking& networking = client();

    const auto fromAssets = callProtected(networking, 1, Endpoint::DownloadRemoteConfig);
    const auto fromApi = callProtected(networking, 1, Endpoint::PortForwarding);

    EXPECT_EQ(renewalRequests(), 0);
    EXPECT_EQ(fromAssets.first().error().code, 401);
    EXPECT_EQ(fromApi.first().error().code, 500);
    EXPECT_EQ(tokens->iws_accessToken, "at-old");
}

} // namespace
