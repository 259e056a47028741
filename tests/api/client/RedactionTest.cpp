#include "ApiFixture.h"
#include "AuthToken.h"
#include "Crypto.h"
#include "HttpResponseModel.h"
#include "OutputCapture.h"
#include "ProfileResponseModel.h"
#include "TestCipher.h"
#include "WaitUntil.h"

namespace {

class RedactionTest : public ApiFixture {};

TEST_F(RedactionTest, NothingSecretIsPrintedOrReportedDuringASignInAndARenewal) {
    const QString authorizationCode = QStringLiteral("auth-code-7f3e");
    const QString email = QStringLiteral("alice.private@example.com");
    const QString password = QStringLiteral("hunter2-password");
    const QString passwordCipher = QStringLiteral("UlNBLWNpcGhlci10ZXh0LW9mLXRoZS1wYXNzd29yZA==");
    const QJsonObject firstPair{{"oem-at", "at-first-5b1c"}, {"oem-rt", "rt-first-90ad"}, {"oem-rte", 3600}};
    const QJsonObject renewed{
        {"oem-at", "at-renewed-2e7f"}, {"oem-rt", "rt-renewed-c4d2"}, {"oem-rte", 3600}};
    const QString firstSealed = TestCipher::seal(QString::fromUtf8(QJsonDocument(firstPair).toJson()));
    const QJsonDocument renewalDocument = renewalReply(renewed);
    const QString renewedSealed = renewalDocument.object().value("body").toObject().value("code").toString();

    server->route("POST", "/auth/token",
                  ScriptedResponse::withJson(200, envelope(QJsonObject{{"code", firstSealed}})));
    QJsonObject profile{
        {"client_name", "Alice"},
        {"email", email},
        {"phone_number", "+1 555 0100"},
        {"signup_date", "2020-01-01"},
        {"billing_cycle", "Monthly"},
        {"expiry_date", "2031-01-01"},
        {"status", "Active"},
        {"vpn_username", "vpn7"},
        {"client_type", "Paid"},
        {"payment_gateway",
         QJsonObject{{"name", "card"}, {"recurring_gateway", 1}, {"auto_recurring", 1}, {"sku", "m1"}}}};
    server->route("GET", "/HarborlineVPN/user/profile",
                  ScriptedResponse::withJson(200, QJsonDocument(QJsonObject{{"body", profile}})));
    server->route("GET", "/HarborlineVPN/vpn/account/password",
                  ScriptedResponse::withJson(
                      200, QJsonDocument(QJsonObject{{"body", QJsonObject{{"password", passwordCipher}}}})));
    server->route("GET", "/HarborlineVPN/user/dedicatedipdetail/v3", [](const RecordedRequest& request) {
        if (request.header("Authorization") == "Bearer at-renewed-2e7f")
            return ScriptedResponse::withJson(200, envelope(QJsonObject{{"ok", true}}));
        return ScriptedResponse::withStatus(401);
    });
    server->route("POST", "/refresh/token", ScriptedResponse::withJson(200, renewalDocument));
    server->route("POST", "/HarborlineVPN/user/login/v3", ScriptedResponse::withStatus(500, "down"));

    OutputCapture capture;
    Networking& networking = client();
    int completions = 0;

    // The code exchange, as the sign-in does it.
    std::optional<ApiResult<AuthToken>> exchanged;
    networking.post<AuthToken>(Endpoint::authToken, QVariantMap{{"code", authorizationCode}},
                               [&](const ApiResult<AuthToken>& r) {
                                   exchanged = r;
                                   ++completions;
                               });
    ASSERT_TRUE(waitForCompletions(completions, 1));
    ASSERT_TRUE(exchanged->isSuccess());
    const auto plain = Crypto().aesGcmDecrypt(*exchanged->value().code);
    ASSERT_TRUE(plain);
    tokens->save(*JsonDecoder::decodeData<AuthObject>(plain->toUtf8()), false);

    // Profile and VPN password.
    std::optional<ApiResult<HttpResponseModel<ProfileResponseModel>>> fetched;
    networking.get<HttpResponseModel<ProfileResponseModel>>(
        Endpoint::UserInfo1, std::nullopt, [&](const ApiResult<HttpResponseModel<ProfileResponseModel>>& r) {
            fetched = r;
            ++completions;
        });
    networking.get<HttpResponseModel<AnyRecord>>(
        Endpoint::Password, QVariantMap{{"username", email}},
        [&](const ApiResult<HttpResponseModel<AnyRecord>>&) { ++completions; });
    ASSERT_TRUE(waitForCompletions(completions, 3));
    ASSERT_TRUE(fetched->isSuccess());
    EXPECT_EQ(fetched->value().body.email, email);

    // A 401, the renewal, and the request again.
    for (int expected : {4, 5}) {
        networking.get<AnyRecord>(Endpoint::DedicatedIp, std::nullopt,
                                  [&](const ApiResult<AnyRecord>&) { ++completions; });
        ASSERT_TRUE(waitForCompletions(completions, expected));
    }
    EXPECT_EQ(tokens->iws_accessToken, "at-renewed-2e7f");

    // A failure whose body holds secrets goes to error reporting.
    networking.post<AnyRecord>(Endpoint::Login, QVariantMap{{"username", email}, {"password", password}},
                               [&](const ApiResult<AnyRecord>&) { ++completions; });
    ASSERT_TRUE(waitForCompletions(completions, 6));

    const QString output = capture.stop();
    EXPECT_TRUE(output.contains("Response of")) << "debug output was captured";
    EXPECT_TRUE(output.contains("renewing the token pair"));

    QString reported;
    for (const SentReport& report : reports) {
        reported += report.error.localizedDescription + report.error.innermost().localizedDescription +
                    QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(report.extras)).toJson());
    }
    EXPECT_FALSE(reports.isEmpty());

    const QStringList secrets{authorizationCode, email,           password,
                              passwordCipher,    firstSealed,     renewedSealed,
                              "at-first-5b1c",   "rt-first-90ad", "at-renewed-2e7f",
                              "rt-renewed-c4d2", "alice.private", "hunter2"};
    for (const QString& secret : secrets) {
        EXPECT_FALSE(output.contains(secret)) << "printed: " << secret.toStdString();
        EXPECT_FALSE(reported.contains(secret)) << "reported: " << secret.toStdString();
    }
}

} // namespace
