// The back-end client against the local fake back end, over real HTTPS:
// the sign-in's code exchange, the profile, the token renewal and the VPN
// password, each through the real request pipeline and the client's crypto.

#include "ApiCheckSession.h"
#include "BackendPaths.h"
#include "DemoAccounts.h"
#include "FakeBackend.h"
#include "FakeBackendCrypto.h"
#include "Keychain.h"
#include "MemoryKeychainBackend.h"
#include "OutputCapture.h"
#include "WaitUntil.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

HarborlineVPNKeys developmentKeys() {
    return HarborlineVPNKeys::fromFile(QStringLiteral(HV_DEV_KEYS_FILE));
}

const QString ProfilePath = BackendPaths::api("/user/profile/v3");
const QString RenewalPath = QStringLiteral("/refresh/token");

// The cipher text the fake back end sends for a token pair: AES-GCM with the
// development key and IV is deterministic, so the pair the client holds
// gives back the renewal reply's cipher text.
QString sealedAsTheBackEndSendsIt(const AuthObject& pair) {
    FakeTokenPair fake;
    fake.accessToken = pair.accessToken.value_or(QString());
    fake.refreshToken = pair.refreshToken.value_or(QString());
    fake.accessTokenLifetime = pair.accessTokenExpiry.value_or(0);
    fake.refreshTokenLifetime = pair.refreshTokenExpiry.value_or(0);
    fake.customerId = pair.customerId.value_or(QString());
    const std::optional<FakeBackendCrypto> crypto = FakeBackendCrypto::developmentKeys();
    if (!crypto)
        return {};
    return crypto->aesGcmEncrypt(QString::fromUtf8(QJsonDocument(fake.toAuthObject()).toJson(QJsonDocument::Compact)))
        .value_or(QString());
}

// The pair the token store holds, for the demo customer (the store keeps no
// customer id of its own).
AuthObject heldPair(const AppManager& tokens) {
    AuthObject pair;
    pair.accessToken = tokens.iws_accessToken;
    pair.refreshToken = tokens.iws_refreshToken;
    pair.accessTokenExpiry = tokens.iws_expiry;
    pair.refreshTokenExpiry = tokens.iws_refreshToken_expiry;
    pair.customerId = QString::fromLatin1(DemoAccounts::Uuid);
    return pair;
}

class EndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        Keychain::setDefaultBackend(std::make_shared<MemoryKeychainBackend>());
        UserDefaults::setStandard(std::make_shared<UserDefaults>());
        backend = std::make_unique<FakeBackend>();
        ASSERT_TRUE(backend->isListening()) << backend->errorString().toStdString();
        session = std::make_unique<ApiCheckSession>(
            ApiCheckSession::Target{backend->baseUrl(), FakeBackend::sslConfiguration()}, developmentKeys());
    }

    void TearDown() override {
        // The client goes before the server, so no connection of its sees the
        // server go away.
        session.reset();
        backend.reset();
        Keychain::setDefaultBackend(nullptr);
    }

    // Signs the customer in through the code exchange; the pair it stored.
    AuthObject signIn(const char* email = DemoAccounts::Email) {
        const ApiResult<AuthObject> result =
            session->exchangeAuthorizationCode(backend->issueAuthorizationCode(QLatin1String(email)));
        EXPECT_TRUE(result.isSuccess()) << result.error().localizedDescription.toStdString();
        return result.isSuccess() ? result.value() : AuthObject{};
    }

    QByteArray lastBearerTo(const QString& path) const {
        const QList<RecordedRequest> sent = backend->requestsTo(path);
        return sent.isEmpty() ? QByteArray() : sent.last().header("Authorization");
    }

    std::unique_ptr<FakeBackend> backend;
    std::unique_ptr<ApiCheckSession> session;
};

// Secrets are compared with EXPECT_TRUE(a == b) so a failure never prints them.

TEST_F(EndToEndTest, CodeExchangeStoresTheDecryptedPairAndTheCodeIsSingleUse) {
    const QString code = backend->issueAuthorizationCode(QLatin1String(DemoAccounts::Email));
    ASSERT_FALSE(code.isEmpty());

    const ApiResult<AuthObject> first = session->exchangeAuthorizationCode(code);
    ASSERT_TRUE(first.isSuccess()) << first.error().localizedDescription.toStdString();
    const AuthObject& pair = first.value();
    EXPECT_FALSE(pair.accessToken.value_or(QString()).isEmpty());
    EXPECT_FALSE(pair.refreshToken.value_or(QString()).isEmpty());
    EXPECT_EQ(pair.customerId, QString::fromLatin1(DemoAccounts::Uuid));
    EXPECT_EQ(pair.accessTokenExpiry, 3600);
    EXPECT_EQ(pair.refreshTokenExpiry, 30 * 24 * 3600);

    const AppManager& tokens = session->tokens();
    EXPECT_TRUE(tokens.iws_accessToken == pair.accessToken);
    EXPECT_TRUE(tokens.iws_refreshToken == pair.refreshToken);
    EXPECT_EQ(tokens.iws_tokenType, "Bearer");
    EXPECT_TRUE(tokens.iws_createdAt.has_value());

    // The exchange itself goes without a bearer token.
    const QList<RecordedRequest> exchanges = backend->requestsTo(QStringLiteral("/auth/token"));
    ASSERT_EQ(exchanges.size(), 1);
    EXPECT_TRUE(exchanges.first().header("Authorization").isEmpty());

    const ApiResult<AuthObject> again = session->exchangeAuthorizationCode(code);
    ASSERT_FALSE(again.isSuccess());
    EXPECT_EQ(again.error().code, 400);
    EXPECT_TRUE(session->tokens().iws_accessToken == pair.accessToken) << "a refused exchange keeps the pair";
}

TEST_F(EndToEndTest, ProfileDecodesTheSignedInCustomersRecord) {
    const AuthObject pair = signIn();
    const ApiResult<ProfileResponseModel> result = session->fetchProfile();
    ASSERT_TRUE(result.isSuccess()) << result.error().localizedDescription.toStdString();
    const ProfileResponseModel& profile = result.value();

    const struct {
        const char* field;
        QString actual;
        QString expected;
    } texts[] = {
        {"email", profile.email, QString::fromLatin1(DemoAccounts::Email)},
        {"vpn_username", profile.vpnUsername, QString::fromLatin1(DemoAccounts::VpnUsername)},
        {"client_type", profile.clientType, QStringLiteral("paid")},
        {"status", profile.status, QStringLiteral("active")},
        {"billing_cycle", profile.billingCycle, QStringLiteral("Annually")},
        {"expiry_date", profile.expiryDate, QStringLiteral("2031-01-31")},
        {"payment_gateway.name", profile.paymentGateway.name, QStringLiteral("stripe")},
        {"dedicated_ip_detail.ip", profile.dedicatedIPDetail ? profile.dedicatedIPDetail->ip : QString(),
         QString::fromLatin1(DemoAccounts::DedicatedIp)},
    };
    for (const auto& row : texts)
        EXPECT_EQ(row.actual, row.expected) << row.field;
    EXPECT_EQ(profile.client_id, DemoAccounts::ClientId);
    ASSERT_TRUE(profile.activeAddons.has_value());
    EXPECT_EQ(profile.activeAddons->size(), 2);

    EXPECT_TRUE(lastBearerTo(ProfilePath) == "Bearer " + pair.accessToken->toUtf8());
}

TEST_F(EndToEndTest, ExpiredAccessTokenIsRenewedOnceAndLaterRequestsCarryTheNewOne) {
    const AuthObject first = signIn();
    backend->expireAccessTokens();

    // The request that meets the expiry ends with its 401; it is not sent again.
    const ApiResult<ProfileResponseModel> refused = session->fetchProfile();
    ASSERT_FALSE(refused.isSuccess());
    EXPECT_EQ(backend->renewalCount(), 1);
    EXPECT_EQ(backend->requestsTo(ProfilePath).size(), 1);
    const QString renewed = session->tokens().iws_accessToken;
    EXPECT_FALSE(renewed.isEmpty());
    EXPECT_FALSE(renewed == first.accessToken) << "the access token was not replaced";
    EXPECT_FALSE(session->tokens().iws_refreshToken == first.refreshToken) << "the refresh token was not replaced";

    const ApiResult<ProfileResponseModel> later = session->fetchProfile();
    ASSERT_TRUE(later.isSuccess()) << later.error().localizedDescription.toStdString();
    EXPECT_EQ(later.value().email, QString::fromLatin1(DemoAccounts::Email));
    EXPECT_TRUE(lastBearerTo(ProfilePath) == "Bearer " + renewed.toUtf8());
    EXPECT_EQ(backend->renewalCount(), 1) << "a good token starts no renewal";
}

TEST_F(EndToEndTest, ThreeParallelRequestsMeetingTheExpiryStartOneRenewal) {
    const AuthObject first = signIn();
    backend->expireAccessTokens();

    int completions = 0;
    int failures = 0;
    for (int i = 0; i < 3; ++i) {
        session->networking().get<ProfileResponseModel>(Endpoint::Profile, std::nullopt,
                                                        [&](const ApiResult<ProfileResponseModel>& r) {
                                                            ++completions;
                                                            failures += r.isSuccess() ? 0 : 1;
                                                        });
    }
    ASSERT_TRUE(waitUntil([&] { return completions >= 3; }));
    EXPECT_EQ(completions, 3);
    EXPECT_EQ(failures, 3) << "each request met the expired token";
    EXPECT_EQ(backend->renewalCount(), 1);
    EXPECT_EQ(backend->requestsTo(RenewalPath).size(), 1);
    EXPECT_FALSE(session->tokens().iws_accessToken == first.accessToken);

    const ApiResult<ProfileResponseModel> later = session->fetchProfile();
    EXPECT_TRUE(later.isSuccess());
    EXPECT_EQ(backend->renewalCount(), 1);
}

TEST_F(EndToEndTest, VpnPasswordIsDecryptedWithTheDevelopmentKey) {
    const struct {
        const char* email;
        const char* vpnUsername;
        const char* password; // none: refused with `code`
        qint64 code;
    } cases[] = {
        {DemoAccounts::Email, DemoAccounts::VpnUsername, DemoAccounts::VpnPassword, 0},
        {DemoAccounts::MultiEmail, DemoAccounts::MultiExpiredVpnUsername, DemoAccounts::MultiExpiredVpnPassword, 0},
        {DemoAccounts::LegacyEmail, DemoAccounts::LegacyVpnUsername, nullptr, 1046},
        {DemoAccounts::Email, DemoAccounts::MultiVpnUsername, nullptr, 404},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.vpnUsername);
        signIn(row.email);
        QString cipher;
        const ApiResult<QString> result = session->fetchVpnPassword(QLatin1String(row.vpnUsername), &cipher);
        if (row.password) {
            ASSERT_TRUE(result.isSuccess()) << result.error().localizedDescription.toStdString();
            EXPECT_TRUE(result.value() == QLatin1String(row.password));
            EXPECT_FALSE(cipher.contains(QLatin1String(row.password)));
        } else {
            ASSERT_FALSE(result.isSuccess());
            EXPECT_EQ(result.error().code, row.code);
        }
    }
}

// Runs the whole flow inside `capture` and keeps each secret it met; gives
// what went wrong, in words that hold no secret. No gtest assertion runs
// while the output is captured, so a failure's message is never swallowed.
QString runCapturedFlow(std::unique_ptr<FakeBackend>& backend, std::unique_ptr<ApiCheckSession>& session,
                        QStringList& secrets) {
    const auto keep = [&secrets](const QString& secret) {
        if (secret.isEmpty())
            return false;
        secrets.append(secret);
        return true;
    };
    // A fake of its own inside the capture, so its lines are checked too.
    session.reset();
    backend = std::make_unique<FakeBackend>();
    if (!backend->isListening())
        return QStringLiteral("the fake back end did not start");
    session = std::make_unique<ApiCheckSession>(
        ApiCheckSession::Target{backend->baseUrl(), FakeBackend::sslConfiguration()}, developmentKeys());

    const QString code = backend->issueAuthorizationCode(QLatin1String(DemoAccounts::Email));
    QString sealedPair;
    const ApiResult<AuthObject> pair = session->exchangeAuthorizationCode(code, &sealedPair);
    if (!pair.isSuccess())
        return QStringLiteral("code exchange failed: ") + pair.error().localizedDescription;
    if (!keep(code) || !keep(sealedPair) || !keep(*pair.value().accessToken) || !keep(*pair.value().refreshToken))
        return QStringLiteral("the exchange gave an empty secret");
    // The renewal's cipher text below is rebuilt the same way.
    if (sealedAsTheBackEndSendsIt(heldPair(session->tokens())) != sealedPair)
        return QStringLiteral("the token pair's cipher text could not be rebuilt");

    if (!session->fetchProfile().isSuccess())
        return QStringLiteral("profile failed");
    QString passwordCipher;
    if (!session->fetchVpnPassword(QLatin1String(DemoAccounts::VpnUsername), &passwordCipher).isSuccess() ||
        !keep(passwordCipher))
        return QStringLiteral("VPN password failed");

    backend->expireAccessTokens();
    if (session->fetchProfile().isSuccess() || backend->renewalCount() != 1)
        return QStringLiteral("the expired token was not renewed once");
    if (!keep(session->tokens().iws_accessToken) || !keep(session->tokens().iws_refreshToken) ||
        !keep(sealedAsTheBackEndSendsIt(heldPair(session->tokens()))))
        return QStringLiteral("the renewal gave an empty secret");
    if (!session->fetchProfile().isSuccess())
        return QStringLiteral("profile after the renewal failed");
    return {};
}

TEST_F(EndToEndTest, NothingSecretIsPrintedDuringTheWholeFlow) {
    QStringList secrets{QString::fromLatin1(DemoAccounts::Email), QString::fromLatin1(DemoAccounts::Password),
                        QString::fromLatin1(DemoAccounts::VpnPassword)};
    OutputCapture capture;
    const QString problem = runCapturedFlow(backend, session, secrets);
    const QString output = capture.stop();
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    EXPECT_TRUE(output.contains(QLatin1String("renewing the token pair"))) << "debug output was captured";

    QString reported;
    for (const RequestError& error : session->reports())
        reported += error.localizedDescription + QLatin1Char('\n');
    for (const QString& secret : secrets) {
        EXPECT_FALSE(output.contains(secret)) << "a secret of the flow was printed";
        EXPECT_FALSE(reported.contains(secret)) << "a secret of the flow was reported";
    }
}

} // namespace
