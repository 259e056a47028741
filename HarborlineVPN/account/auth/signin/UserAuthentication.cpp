#include "UserAuthentication.h"

#include "AuthLogging.h"
#include "DecryptionError.h"
#include "Networking.h"
#include "OAuthService.h"

// The VPN identity: password fetch, the active account, the landing. The
// OAuth sign-in and the launch check are in UserAuthenticationOAuth.cpp and
// UserAuthenticationLaunch.cpp.

UserAuthentication::UserAuthentication(Networking& networkingManager, PreservedPreferences preference,
                                       User user, AppPreferences appPreference, EventTracker eventTracker,
                                       Keel keel, ErrorSender sentry, std::shared_ptr<OAuthServicing> auth,
                                       SignInEnvironment environment)
    : m_networking(networkingManager), m_preference(std::move(preference)), m_user(std::move(user)),
      m_appPreference(std::move(appPreference)), m_eventTracker(std::move(eventTracker)),
      m_keel(std::move(keel)), m_sentry(std::move(sentry)), m_auth(std::move(auth)),
      m_tokens(environment.tokens ? *environment.tokens : AppManager::shared()),
      m_center(environment.center ? *environment.center : NotificationCenter::defaultCenter()),
      m_crypto(environment.crypto.value_or(Crypto())), m_alerts(std::move(environment.alerts)) {}

std::shared_ptr<UserAuthentication> UserAuthentication::makeDefault() {
    return std::make_shared<UserAuthentication>(Networking::shared(), PreservedPreferences(), User(),
                                                AppPreferences(), EventTracker::makeDefault(),
                                                Keel::makeDefault(), ErrorSender(), OAuthService::shared());
}

std::shared_ptr<SignInAlerts> UserAuthentication::alerts() const {
    return m_alerts ? m_alerts : SignInAlerts::shared();
}

void UserAuthentication::fetchVPNPassword(const QString& username, const std::optional<QString>& loginVia,
                                          const std::optional<QString>& method,
                                          PasswordCompletion completion) {
    const Networking::Parameters parameters{{QStringLiteral("username"), username},
                                            {QStringLiteral("device_type"), QStringLiteral("mac")}};
    auto self = shared_from_this();
    m_networking.get<HttpResponseModel<PasswordResponseModel>>(
        Endpoint::Password, parameters,
        [self, username, loginVia, method, completion = std::move(completion)](
            const ApiResult<HttpResponseModel<PasswordResponseModel>>& reply) {
            self->handlePasswordReply(reply, username, loginVia, method, completion);
        });
}

void UserAuthentication::handlePasswordReply(const ApiResult<HttpResponseModel<PasswordResponseModel>>& reply,
                                             const QString& username, const std::optional<QString>& loginVia,
                                             const std::optional<QString>& method,
                                             const PasswordCompletion& completion) {
    if (!reply.isSuccess()) {
        const RequestError& error = reply.error();
        qCInfo(lcAuth) << "the VPN password request failed with code" << error.code;
        if (error.code == NotMigratedToEmailCode)
            m_user.setUserNotMigratedToEmail(true);
        m_eventTracker.track(
            AnalyticsEvent::AppFailFetchAccountInfo,
            QVariantMap{{QStringLiteral("login_via"), loginVia.value_or(QStringLiteral("login"))},
                        {QStringLiteral("username"), username},
                        {QStringLiteral("method"), method.value_or(QStringLiteral("email"))},
                        {QStringLiteral("reason"), error.localizedDescription},
                        {QStringLiteral("code"), error.code}});
        completion(PasswordResult::failure(LoginError(LoginError::UnableToFetchPassword{error})));
        return;
    }

    DecryptionError decryptionError;
    const std::optional<QString> password = m_crypto.rsaDecrypt(reply.value().body.secret, &decryptionError);
    if (!password) {
        qCWarning(lcAuth) << "the VPN password did not decrypt:" << decryptionError.code();
        completion(PasswordResult::failure(
            LoginError(LoginError::UnableToDecryptPassword{decryptionError.description()})));
        return;
    }
    completion(PasswordResult::success(*password));
    m_user.setUserNotMigratedToEmail(false);
}

void UserAuthentication::handlePasswordResult(const PasswordResult& result, const VPNAccount& account,
                                              PasswordCompletion completion) {
    if (result.isSuccess()) {
        saveAccount(account, result.password());
        applyCredentials(account, result.password());
        m_center.post(QString::fromLatin1(VPNAccountDidChangeNotification));
        m_center.post(QString::fromLatin1(PreservedPreferences::PreferencesRefreshedNotification));
    }
    if (completion)
        completion(result);
}

void UserAuthentication::saveAccount(const VPNAccount& account, const QString& password) {
    m_user.setVpnUsername(account.username);
    m_user.setVpnPassword(password);
    m_user.setBillingCycle(account.billingCycle);
    m_user.setPaymentGateway(account.paymentGateway);
    m_user.setExpiryDate(account.expiryDate);
    m_user.setExpiryReason(account.expiryReason);
    if (const auto status = User::statusFromRawValue(account.status))
        m_user.setStatus(*status);
    qCInfo(lcAuth) << "a VPN account became the active one";
}

void UserAuthentication::applyCredentials(const VPNAccount& account, const QString& password) {
    m_keel.keelManager().setKeelCredential(KeelCredential(account.username, password));
    m_sentry.setUser(ErrorReportUser{m_user.uuid().value_or(QString()), account.username});
    m_eventTracker.identify(m_user.uuid().value_or(QString()), account.username,
                            m_preference.userTestGroup());
}

void UserAuthentication::finishSignIn() {
    m_center.post(QString::fromLatin1(ShowDashboardNotification), true);
    m_center.post(QString::fromLatin1(FetchNotificationsNotification));
    m_user.setLoggedIn(true);
    m_user.setUserNotMigratedToFA(false);
    qCInfo(lcAuth) << "signed in";

    const std::shared_ptr<SignInAlerts> presenter = alerts();
    if (!m_user.vpnUsername() && m_preference.vpnAccounts().isEmpty()) {
        if (presenter)
            presenter->showGenericError();
        else
            qCWarning(lcAuth) << "no alert presenter: the no-subscription alert is not shown";
        return;
    }
    const User::Status status = m_user.status();
    if (status != User::Status::Expired && status != User::Status::Disabled)
        return;
    if (!presenter) {
        qCWarning(lcAuth) << "no alert presenter: the account-status alert is not shown";
        return;
    }
    if (status == User::Status::Expired)
        presenter->showAccountExpired(ExpiryPopupSource::Login);
    else
        presenter->showAccountDisabled();
}

void UserAuthentication::fetchAndActivate(const VPNAccount& account, PasswordCompletion completion) {
    auto self = shared_from_this();
    fetchVPNPassword(account.username, std::nullopt, std::nullopt,
                     [self, account, completion = std::move(completion)](const PasswordResult& result) {
                         self->handlePasswordResult(result, account, completion);
                     });
}
