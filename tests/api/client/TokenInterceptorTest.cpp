#include "AccessTokenInterceptor.h"
#include "ApiFixture.h"
#include "Crypto.h"

namespace {

class TokenInterceptorTest : public ApiFixture {
protected:
    AccessTokenInterceptor interceptor(AccessTokenScope scope = AccessTokenScope::User) {
        const QString local = QStringLiteral("localhost:%1").arg(server->port());
        AccessTokenInterceptor::Context context{BackendHosts(apiHost(), local, local, local),
                                                tokens.get(),
                                                {},
                                                [] { return QStringLiteral("DEVICE-ID"); },
                                                HarborlineVPNKeys()};
        return AccessTokenInterceptor(scope, std::move(context));
    }
};

TEST_F(TokenInterceptorTest, StampsOnlyApiRequestsOutsideTheCodeExchangeAndVersionCheck) {
    signIn(QStringLiteral("at-9"), QStringLiteral("rt-9"));
    const QString api = QStringLiteral("https://") + apiHost();
    const QString local = QStringLiteral("https://localhost:%1").arg(server->port());
    const struct {
        QString url;
        bool stamped;
    } cases[] = {
        {api + "/HarborlineVPN/user/profile", true},
        {api + "/HarborlineVPN/user/dedicatedipdetail/v3?username=x", true},
        {api + "/auth/token", false},
        {api + "/HarborlineVPN/user/profile?next=auth/token", false},
        {api + "/app/latest/version/mac", false},
        {api + "/HarborlineVPN/x?q=app/latest/version", false},
        {local + "/HarborlineVPN/mac-2.0/assets/v1/remoteconfig", false},
        {QStringLiteral("https://127.0.0.1:1/HarborlineVPN/user/profile"),
         false}, // another port: another host
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        QNetworkRequest request{QUrl(c.url)};
        request.setRawHeader("Authorization", "Basic caller");
        interceptor().adapt(request, "GET", {});
        EXPECT_EQ(request.rawHeader("Authorization"),
                  c.stamped ? QByteArray("Bearer at-9") : QByteArray("Basic caller"));
        EXPECT_EQ(request.hasRawHeader("Token"), c.stamped);
    }
}

TEST_F(TokenInterceptorTest, WithoutAStoredTokenTheBearerIsEmpty) {
    QNetworkRequest request{QUrl(QStringLiteral("https://") + apiHost() + "/HarborlineVPN/user/profile")};
    interceptor().adapt(request, "GET", {});
    EXPECT_EQ(request.rawHeader("Authorization"), "Bearer ");
    EXPECT_EQ(request.rawHeader("Content-Type"), "application/json");
}

TEST_F(TokenInterceptorTest, TheFirstUsernameQueryItemCounts) {
    const QString api = QStringLiteral("https://") + apiHost() + "/HarborlineVPN/user/profile";
    const struct {
        const char* query;
        const char* subject;
    } cases[] = {
        {"?username=ann&username=bob", "ann"},
        {"?username&username=bob", "DEVICE-ID"},
        {"?other=1", "DEVICE-ID"},
        {"?username=a%40b.example", "a@b.example"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        QNetworkRequest request{QUrl(api + QLatin1String(c.query))};
        interceptor().adapt(request, "GET", {});
        EXPECT_EQ(request.rawHeader("Token"), Crypto::md5Hex(salt() + QLatin1String(c.subject)).toLatin1());
    }
}

TEST_F(TokenInterceptorTest, OnlyA401FromTheApiHostGoesToRenewal) {
    const QString api = QStringLiteral("https://") + apiHost() + "/HarborlineVPN/user/profile";
    const QString local = QStringLiteral("https://localhost:%1/x").arg(server->port());
    const struct {
        QString url;
        std::optional<int> status;
    } cases[] = {{local, 401}, {api, 500}, {api, 403}, {api, std::nullopt}};
    for (const auto& c : cases) {
        DataResponse response;
        response.url = QUrl(c.url);
        response.statusCode = c.status;
        response.error = NetworkErrors::statusError(c.status.value_or(0));
        std::optional<RetryResult> decided;
        // No renewal is wired: reaching it would crash the test.
        interceptor().retry(response, [&](const RetryResult& result) { decided = result; });
        ASSERT_TRUE(decided);
        EXPECT_EQ(decided->decision, RetryResult::Decision::DoNotRetryWithError);
        EXPECT_EQ(decided->error, response.error);
    }
}

} // namespace
