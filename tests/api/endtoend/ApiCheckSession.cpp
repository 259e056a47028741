#include "ApiCheckSession.h"

#include "AuthToken.h"
#include "BackendHosts.h"
#include "Crypto.h"
#include "HttpResponseModel.h"
#include "Keychain.h"
#include "TokenRenewal.h"
#include "VpnPasswordReply.h"
#include "WaitUntil.h"

namespace {

BundleInfo developmentBundle() {
    return BundleInfo(
        QVariantMap{{QString::fromLatin1(BundleInfo::ShortVersionKey), QStringLiteral("3.4.0")},
                    {QString::fromLatin1(BundleInfo::ReleaseCodeKey), QStringLiteral("DEVELOPMENT")},
                    {QString::fromLatin1(BundleInfo::BuildEnvironmentKey), QStringLiteral("development")}});
}

} // namespace

ApiCheckSession::ApiCheckSession(Target target, HarborlineVPNKeys keys, std::chrono::milliseconds deadline)
    : m_deadline(deadline), m_keys(std::move(keys)),
      m_tokens(m_defaults, Keychain(QString::fromLatin1(AppManager::KeychainPrefix))),
      m_domainFronting(m_keys) {
    Networking::Dependencies deps;
    deps.network = std::make_shared<QNetworkAccessManager>();
    deps.sslConfiguration = target.ssl;
    const QString authority = BackendHosts::authority(target.baseUrl);
    deps.hosts = BackendHosts(authority, authority, authority, authority);
    deps.defaults = &m_defaults;
    deps.tokens = &m_tokens;
    deps.domainFronting = &m_domainFronting;
    deps.center = &m_center;
    deps.trackEvent = [](AnalyticsEvent, const QVariantMap&) {};
    deps.reportError = [this](const RequestError& error, const QVariantMap&) { m_reports.append(error); };
    deps.downloadsFolder = m_downloads.filePath(QStringLiteral("Downloads"));
    deps.bundle = developmentBundle();
    deps.keys = m_keys;
    m_networking = std::make_unique<Networking>(std::move(deps));
}

ApiCheckSession::~ApiCheckSession() = default;

RequestError ApiCheckSession::error(qint64 code, const QString& description) {
    return RequestError{QString::fromLatin1(RequestError::ClientDomain), code, description, {}};
}

bool ApiCheckSession::waitForCompletion(const std::function<bool()>& done) const {
    return waitUntil(done, m_deadline);
}

ApiResult<AuthObject> ApiCheckSession::exchangeAuthorizationCode(const QString& code, QString* sealedPair) {
    const ApiResult<AuthToken> reply =
        post<AuthToken>(Endpoint::authToken, Networking::Parameters{
                                                 {QStringLiteral("authorization_code"), code},
                                                 {QStringLiteral("realm"), QString::fromLatin1(TokenRenewal::Realm)},
                                             });
    if (!reply.isSuccess())
        return ApiResult<AuthObject>::failure(reply.error());
    if (!reply.value().code)
        return ApiResult<AuthObject>::failure(error(Unusable, QStringLiteral("the reply holds no token pair")));
    if (sealedPair)
        *sealedPair = *reply.value().code;
    const std::optional<QString> plain = Crypto(m_keys).aesGcmDecrypt(*reply.value().code);
    if (!plain)
        return ApiResult<AuthObject>::failure(error(Unusable, QStringLiteral("the token pair does not decrypt")));
    const std::optional<AuthObject> pair = JsonDecoder::decodeData<AuthObject>(plain->toUtf8());
    if (!pair || pair->accessToken.value_or(QString()).isEmpty())
        return ApiResult<AuthObject>::failure(error(Unusable, QStringLiteral("the token pair does not decode")));
    m_tokens.save(*pair, false);
    return ApiResult<AuthObject>::success(*pair);
}

ApiResult<ProfileResponseModel> ApiCheckSession::fetchProfile() {
    return get<ProfileResponseModel>(Endpoint::Profile, std::nullopt);
}

ApiResult<QString> ApiCheckSession::fetchVpnPassword(const QString& vpnUsername, QString* cipherText) {
    const ApiResult<HttpResponseModel<VpnPasswordReply>> reply = get<HttpResponseModel<VpnPasswordReply>>(
        Endpoint::Password, Networking::Parameters{{QStringLiteral("username"), vpnUsername}});
    if (!reply.isSuccess())
        return ApiResult<QString>::failure(reply.error());
    if (cipherText)
        *cipherText = reply.value().body.password;
    DecryptionError why;
    const std::optional<QString> password = Crypto(m_keys).rsaDecrypt(reply.value().body.password, &why);
    if (!password)
        return ApiResult<QString>::failure(error(Unusable, QStringLiteral("the VPN password does not decrypt")));
    return ApiResult<QString>::success(*password);
}
