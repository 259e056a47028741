#include "UserAuthentication.h"

#include "AnalyticsEvents.h"
#include "AuthLogging.h"
#include "AuthObject.h"
#include "AuthToken.h"
#include "NetworkErrors.h"
#include "Networking.h"
#include "SignInConfiguration.h"

// The OAuth sign-in (redirect, code exchange, profile) and the migration of
// the stored API token to the OAuth grant.

namespace {

// The caller's error for an exchange reply that carries no usable token set.
// Neither the cipher text nor its plain text goes into it.
RequestError unusableTokenReply(const QString& why) {
    return NetworkErrors::wrap(NetworkErrors::decodingError(NetworkErrors::DataCorrupted, why));
}

} // namespace

void UserAuthentication::handleOAuthRedirect(const QUrl& redirect, OAuth2CodeGrant& grant,
                                             AuthenticationCompletion completion) {
    m_eventTracker.track(AnalyticsEvent::AppRouteWebLogin);
    const OAuth2Result<OAuth2AuthorizationCode> checked = grant.handleRedirectURL(redirect);
    if (!checked.isSuccess()) {
        qCInfo(lcAuth) << "the sign-in redirect was refused:" << kindName(checked.error().kind());
        completion(AuthenticationCase::AuthError{checked.error()});
        return;
    }
    auto self = shared_from_this();
    exchangeAuthorizationCode(checked.value(), [self, completion = std::move(completion)](
                                                   const ApiResult<std::optional<QString>>& reply) {
        self->handleAuthTokenResponse(reply, completion);
    });
}

void UserAuthentication::exchangeAuthorizationCode(const OAuth2AuthorizationCode& code,
                                                   ExchangeCompletion completion) {
    Networking::Parameters parameters{
        {QStringLiteral("authorization_code"), code.code},
        {QStringLiteral("realm"), QString::fromLatin1(SignInConfiguration::Realm)},
        {QStringLiteral("redirect_uri"), code.redirectUri}};
    if (!code.codeVerifier.isEmpty())
        parameters.insert(QStringLiteral("code_verifier"), code.codeVerifier);
    auto self = shared_from_this();
    m_networking.post<AuthToken>(
        Endpoint::authToken, parameters,
        [self, completion = std::move(completion)](const ApiResult<AuthToken>& reply) {
            if (reply.isSuccess())
                completion(ApiResult<std::optional<QString>>::success(reply.value().code));
            else
                completion(ApiResult<std::optional<QString>>::failure(reply.error()));
        });
}

void UserAuthentication::handleAuthTokenResponse(const ApiResult<std::optional<QString>>& reply,
                                                 const AuthenticationCompletion& completion) {
    if (!reply.isSuccess()) {
        qCInfo(lcAuth) << "the code exchange failed with code" << reply.error().code;
        completion(AuthenticationCase::UserInfoError{reply.error()});
        return;
    }
    if (!reply.value()) {
        qCWarning(lcAuth) << "the code exchange answered without a token set";
        completion(AuthenticationCase::UserInfoError{unusableTokenReply(QStringLiteral("no token set"))});
        return;
    }
    const std::optional<QString> json = m_crypto.aesGcmDecrypt(*reply.value());
    if (!json) {
        qCWarning(lcAuth) << "the token set of the code exchange did not decrypt";
        completion(AuthenticationCase::UserInfoError{
            unusableTokenReply(QStringLiteral("the token set did not decrypt"))});
        return;
    }
    QString why;
    const std::optional<AuthObject> tokens = JsonDecoder::decodeData<AuthObject>(json->toUtf8(), &why);
    if (!tokens) {
        qCWarning(lcAuth) << "the token set of the code exchange did not decode";
        completion(AuthenticationCase::UserInfoError{
            unusableTokenReply(QStringLiteral("the token set did not decode"))});
        return;
    }
    m_tokens.save(*tokens, false);

    auto self = shared_from_this();
    fetchUserInfo([self, completion](const ApiResult<ProfileResponseModel>& profile) {
        if (!profile.isSuccess()) {
            qCInfo(lcAuth) << "the profile request after the code exchange failed with code"
                           << profile.error().code;
            completion(AuthenticationCase::UserInfoError{profile.error()});
            return;
        }
        self->storeUserInfo(profile.value());
        completion(AuthenticationCase::SingleSubscription{});
    });
}

void UserAuthentication::fetchUserInfo(
    std::function<void(const ApiResult<ProfileResponseModel>&)> completion) {
    auto self = shared_from_this();
    m_networking.get<HttpResponseModel<ProfileResponseModel>>(
        Endpoint::UserInfo1, Networking::Parameters{},
        [self, completion =
                   std::move(completion)](const ApiResult<HttpResponseModel<ProfileResponseModel>>& reply) {
            if (reply.isSuccess())
                completion(ApiResult<ProfileResponseModel>::success(reply.value().body));
            else
                completion(ApiResult<ProfileResponseModel>::failure(reply.error()));
        });
}

void UserAuthentication::storeUserInfo(const ProfileResponseModel& profile) {
    m_user.setLoginUsername(profile.vpnUsername);
    m_user.setEmail(profile.email);
    m_user.setUsername(profile.vpnUsername);
    m_user.setLoginMethod(User::LoginMethod::Email);
    m_user.setVpnUsername(profile.vpnUsername);
    m_user.setClientId(profile.client_id.value_or(0));
    if (profile.uuid)
        m_user.setUuid(profile.uuid);
    m_user.setStatus(User::statusFromRawValue(profile.status).value_or(User::Status::Inactive));
    m_user.setDedicatedIPDetail(profile.dedicatedIPDetail);
    m_user.setClientType(
        User::clientTypeFromRawValue(profile.clientType.toLower()).value_or(User::ClientType::Empty));
    m_preference.setVpnAccounts({VPNAccount(profile.vpnUsername, profile.status, profile.billingCycle,
                                            profile.paymentGateway.name, profile.expiryDate, QString())});
    qCInfo(lcAuth) << "the signed-in identity was stored";
}

void UserAuthentication::migrateToken(MigrateTokenCompletion completion) {
    const Networking::Parameters parameters{
        {QStringLiteral("uuid"), m_user.uuid().value_or(QString())},
        {QStringLiteral("username"), m_user.vpnUsername().value_or(QString())},
        {QStringLiteral("token"), m_appPreference.apiValue(QString::fromLatin1(MigratedApiValueName))}};
    auto self = shared_from_this();
    m_networking.post<MigrateTokenResponseModel>(
        Endpoint::MigrateToken, parameters,
        [self, completion = std::move(completion)](const ApiResult<MigrateTokenResponseModel>& reply) {
            if (!reply.isSuccess()) {
                qCInfo(lcAuth) << "the token migration failed with code" << reply.error().code;
                completion(reply);
                return;
            }
            // The caller goes on once the grant has settled, not before.
            self->applyMigratedTokens(reply.value().token, reply.value().refreshToken,
                                      [completion, reply] { completion(reply); });
        });
}

void UserAuthentication::applyMigratedTokens(const QString& token, const QString& refreshToken,
                                             std::function<void()> done) {
    if (!m_auth) {
        qCWarning(lcAuth) << "no OAuth service: the migrated tokens are not loaded";
        if (done)
            done();
        return;
    }
    OAuth2CodeGrant& grant = m_auth->oauth();
    grant.setAccessToken(token);
    grant.setRefreshToken(refreshToken);
    std::weak_ptr<UserAuthentication> weakSelf = weak_from_this();
    m_auth->authorize([weakSelf, done = std::move(done)](const OAuth2Result<bool>& result) {
        if (!result.isSuccess()) {
            qCInfo(lcAuth) << "authorising the migrated tokens failed:" << kindName(result.error().kind());
            if (const auto self = weakSelf.lock()) {
                AnalyticsEvents::trackFetchUserDetailsFailed(
                    self->m_eventTracker, result.error().description(), result.error().code(),
                    QStringLiteral("fa_already_logged_in"), QStringLiteral("refresh token"));
            }
        }
        if (done)
            done();
    });
}
