// harborline-api-check: signs the demo customer in through the back-end
// client's code exchange, fetches the profile, lets the access token run
// out, renews it and fetches the VPN password, all over HTTPS, and prints
// the decoded records' non-secret fields. Exits 0 when every step worked.
//
// Without settings it starts the fake back end in-process. Given
// HV_API_BASE_URL and HV_API_CA_FILE (as harborline-fake-backend prints
// them), it talks to that running back end instead, signing in through its
// sign-in page with the demo customer.
#include "ApiCheckSession.h"
#include "BackendHosts.h"
#include "DemoAccounts.h"
#include "FakeBackend.h"
#include "Keychain.h"
#include "MemoryKeychainBackend.h"
#include "WaitUntil.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QProcessEnvironment>
#include <QTextStream>
#include <QUrlQuery>

#include <cstdio>
#include <memory>

namespace {

QTextStream& out() {
    static QTextStream stream(stdout);
    return stream;
}

QTextStream& err() {
    static QTextStream stream(stderr);
    return stream;
}

int fail(const QString& step, const RequestError& error) {
    err() << "FAILED: " << step << ": " << error.domain << ' ' << error.code << ' ' << error.localizedDescription
          << Qt::endl;
    return 1;
}

// The authorization code of the running back end's sign-in page for the demo
// customer: the "code" of the redirect it answers the form with.
std::optional<QString> signInThroughThePage(const QUrl& baseUrl, const QSslConfiguration& ssl) {
    const QString redirectUri = QStringLiteral("harborlinevpn://oauth/callback");
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("email"), QString::fromLatin1(DemoAccounts::Email));
    form.addQueryItem(QStringLiteral("password"), QString::fromLatin1(DemoAccounts::Password));
    form.addQueryItem(QStringLiteral("redirect_uri"), redirectUri);

    QUrl url = baseUrl;
    url.setPath(QStringLiteral("/oauth2/authorize"));
    QNetworkRequest request(url);
    request.setSslConfiguration(ssl);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(network.post(request, form.toString(QUrl::FullyEncoded).toUtf8()));
    if (!waitUntil([&] { return reply->isFinished(); }, std::chrono::seconds(20)))
        return std::nullopt;
    const QUrl location(QString::fromUtf8(reply->rawHeader("Location")));
    const QString code = QUrlQuery(location).queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    if (code.isEmpty())
        return std::nullopt;
    return code;
}

void printProfile(const ProfileResponseModel& profile) {
    out() << "  client type:    " << profile.clientType << '\n'
          << "  status:         " << profile.status << '\n'
          << "  billing cycle:  " << profile.billingCycle << '\n'
          << "  expiry date:    " << profile.expiryDate << '\n'
          << "  VPN user name:  " << profile.vpnUsername << '\n'
          << "  client id:      " << profile.client_id.value_or(0) << '\n'
          << "  dedicated IP:   " << (profile.dedicatedIPDetail ? profile.dedicatedIPDetail->ip : QStringLiteral("none"))
          << '\n'
          << "  active add-ons: " << (profile.activeAddons ? profile.activeAddons->size() : 0) << Qt::endl;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    // Nothing of this check reaches the user's keychain.
    Keychain::setDefaultBackend(std::make_shared<MemoryKeychainBackend>());

    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString baseUrl = environment.value(QString::fromLatin1(BackendHosts::ApiBaseUrlVariable));
    const HarborlineVPNKeys keys = HarborlineVPNKeys::fromFile(QStringLiteral(HV_DEV_KEYS_FILE));

    std::unique_ptr<FakeBackend> local;
    ApiCheckSession::Target target;
    if (baseUrl.isEmpty()) {
        local = std::make_unique<FakeBackend>();
        if (!local->isListening()) {
            err() << "FAILED: the fake back end did not start: " << local->errorString() << Qt::endl;
            return 1;
        }
        target = {local->baseUrl(), FakeBackend::sslConfiguration()};
        out() << "back end: in-process fake at " << target.baseUrl.toString() << Qt::endl;
    } else {
        if (environment.value(QString::fromLatin1(BackendHosts::CaFileVariable)).isEmpty()) {
            err() << "FAILED: " << BackendHosts::CaFileVariable << " names no CA file for " << baseUrl << Qt::endl;
            return 1;
        }
        // The client's own road: the development build trusts the CA file
        // besides the system's authorities, certificate checks on.
        const BundleInfo development(QVariantMap{
            {QString::fromLatin1(BundleInfo::BuildEnvironmentKey), QStringLiteral("development")}});
        target = {QUrl(baseUrl), BackendHosts::sslConfiguration(development, environment)};
        out() << "back end: " << target.baseUrl.toString() << Qt::endl;
    }

    ApiCheckSession session(target, keys);

    // Sign-in.
    const std::optional<QString> code =
        local ? std::optional<QString>(local->issueAuthorizationCode(QString::fromLatin1(DemoAccounts::Email)))
              : signInThroughThePage(target.baseUrl, target.ssl);
    if (!code || code->isEmpty())
        return fail(QStringLiteral("sign-in page"),
                    ApiCheckSession::error(ApiCheckSession::Unusable, QStringLiteral("no authorization code")));
    const ApiResult<AuthObject> pair = session.exchangeAuthorizationCode(*code);
    if (!pair.isSuccess())
        return fail(QStringLiteral("code exchange"), pair.error());
    out() << "code exchange: token pair received and decrypted\n"
          << "  token type:              " << session.tokens().iws_tokenType << '\n'
          << "  access token lifetime:   " << pair.value().accessTokenExpiry.value_or(0) << " s\n"
          << "  refresh token lifetime:  " << pair.value().refreshTokenExpiry.value_or(0) << " s" << Qt::endl;

    // Profile.
    const ApiResult<ProfileResponseModel> profile = session.fetchProfile();
    if (!profile.isSuccess())
        return fail(QStringLiteral("profile"), profile.error());
    out() << "profile:" << Qt::endl;
    printProfile(profile.value());

    // Renewal: the access token runs out (in-process), or the client holds one
    // the running back end never issued; either way the back end answers 401.
    const QString before = session.tokens().iws_accessToken;
    if (local)
        local->expireAccessTokens();
    else
        session.tokens().iws_accessToken = QStringLiteral("an-access-token-the-back-end-refuses");
    const ApiResult<ProfileResponseModel> refused = session.fetchProfile();
    if (refused.isSuccess())
        return fail(QStringLiteral("renewal"), ApiCheckSession::error(ApiCheckSession::Unusable,
                                                                      QStringLiteral("the stale token was accepted")));
    const QString after = session.tokens().iws_accessToken;
    if (after.isEmpty() || after == before || after.startsWith(QLatin1String("an-access-token")))
        return fail(QStringLiteral("renewal"), ApiCheckSession::error(ApiCheckSession::Unusable,
                                                                      QStringLiteral("the token pair was not renewed")));
    const ApiResult<ProfileResponseModel> renewed = session.fetchProfile();
    if (!renewed.isSuccess())
        return fail(QStringLiteral("profile after renewal"), renewed.error());
    out() << "renewal: the refused request ended with code " << refused.error().code
          << "; the pair was renewed and the profile fetched again (status " << renewed.value().status << ")";
    if (local)
        out() << "; renewals on the back end: " << local->renewalCount();
    out() << Qt::endl;

    // VPN password.
    const ApiResult<QString> password = session.fetchVpnPassword(profile.value().vpnUsername);
    if (!password.isSuccess())
        return fail(QStringLiteral("VPN password"), password.error());
    out() << "VPN password: received and decrypted" << Qt::endl;

    out() << "OK" << Qt::endl;
    return 0;
}
