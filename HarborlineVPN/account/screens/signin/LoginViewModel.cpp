#include "LoginViewModel.h"

#include "AccountAlerts.h"
#include "AccountScreensLogging.h"
#include "AlertAddresses.h"
#include "AppLinks.h"
#include "AppPreferences.h"
#include "BundleInfo.h"
#include "OAuth2Settings.h"
#include "SignInFailure.h"

#include <QUrlQuery>

namespace {

AlertError alertErrorOf(const LoginError& error) {
    if (const auto* fetch = error.as<LoginError::UnableToFetchPassword>())
        return AlertError::from(fetch->error);
    AlertError alert;
    alert.domain = QStringLiteral("HarborlineVPNError");
    alert.code = failureCode(SignInFailure(error));
    alert.localizedDescription = failureDescription(SignInFailure(error));
    return alert;
}

AlertError alertErrorOf(const OAuth2Error& error) {
    AlertError alert;
    alert.domain = QStringLiteral("OAuth2Error");
    alert.code = error.code();
    alert.localizedDescription = error.description();
    return alert;
}

} // namespace

LoginViewModel::LoginViewModel(LoginViewEnvironment environment, QObject* parent)
    : QObject(parent), m_environment(std::move(environment)),
      m_configuration(m_environment.configuration.value_or(SignInConfiguration::fromBundle())),
      m_loadingTimer(m_environment.clock ? *m_environment.clock : Clock::defaultClock()) {
    m_model = std::make_unique<LoginModel>(makeUserAuthentication(), PreservedPreferences(), User());
}

LoginViewModel::~LoginViewModel() {
    *m_alive = false;
    m_model->setDelegate(nullptr);
}

std::shared_ptr<UserAuthentication> LoginViewModel::makeUserAuthentication() const {
    return m_environment.makeUserAuthentication ? m_environment.makeUserAuthentication()
                                                : UserAuthentication::makeDefault();
}

Alert LoginViewModel::alert() const {
    return Alert(m_environment.alerts);
}

QVariantMap LoginViewModel::oauthSettings(const QString& authorizeUri) const {
    return QVariantMap{
        {QString::fromLatin1(OAuth2Settings::ClientIdKey), QString::fromLatin1(SignInConfiguration::ClientId)},
        {QString::fromLatin1(OAuth2Settings::ClientSecretKey), QString()},
        {QString::fromLatin1(OAuth2Settings::TokenUriKey), m_configuration.tokenUri().toString()},
        {QString::fromLatin1(OAuth2Settings::RedirectUrisKey), QStringList{m_configuration.callbackUri()}},
        {QString::fromLatin1(OAuth2Settings::ScopeKey), QStringLiteral("offline_access")},
        {QString::fromLatin1(OAuth2Settings::UsePkceKey), true},
        {QString::fromLatin1(OAuth2Settings::KeychainKey), true},
        {QString::fromLatin1(OAuth2Settings::AuthorizeUriKey), authorizeUri.isEmpty() ? authorizeURL() : authorizeUri},
    };
}

QString LoginViewModel::authorizeURL() const {
    return QStringLiteral("https://%1/realms/%2/protocol/openid-connect/auth?client_id=apps&response_type=code"
                          "&redirect_uri=%3")
        .arg(m_configuration.signInHost, QString::fromLatin1(SignInConfiguration::Realm),
             m_configuration.callbackUri());
}

QString LoginViewModel::providerAuthorizeURL(const QString& provider) const {
    return QStringLiteral("https://%1/realms/%2/protocol/openid-connect/auth?client_id=apps&redirect_uri=%3"
                          "&response_type=code&scope=openid&kc_idp_hint=%4")
        .arg(m_configuration.signInHost, QString::fromLatin1(SignInConfiguration::Realm),
             m_configuration.callbackUri(), provider);
}

QUrl LoginViewModel::pricingPage() {
    return appendingAppQueryItems(QUrl(AlertAddresses::pricing()));
}

// --- Loading phase and silent sign-in ---

void LoginViewModel::viewDidLoad() {
    m_model->setDelegate(this);
    m_loading = true;
    emit loadingChanged(true);
    m_loadingTimer.start(LoadingPhase, [this] { finishLoading(); });
}

void LoginViewModel::finishLoading() {
    m_loading = false;
    emit loadingChanged(false);
    signInSilently(makeUserAuthentication());
}

void LoginViewModel::cancelLoading() {
    m_loadingTimer.stop();
}

void LoginViewModel::signInSilently(std::shared_ptr<UserAuthentication> ua) {
    User& user = ua->user();
    if (!user.loggedIn())
        return;
    setRequestState(true);
    std::weak_ptr<bool> alive = m_alive;
    auto done = [this, alive](const AppLaunchCase& outcome) {
        if (!alive.expired())
            handleLaunchCase(outcome);
    };
    if (user.isUserNotMigratedToFA()) {
        ua->eventTracker().track(AnalyticsEvent::AppRequestSwapToken);
        ua->migrateToken([ua, done](const ApiResult<MigrateTokenResponseModel>& result) {
            ua->handleTokenMigration(result, done);
        });
        return;
    }
    if (user.vpnPassword() && !user.isUserNotMigratedToEmail())
        ua->resumeStoredSession(done);
    else
        ua->checkOnLaunch(done);
}

void LoginViewModel::handleLaunchCase(const AppLaunchCase& outcome) {
    setRequestState(false);
    qCInfo(lcAccountScreens) << "launch check:" << outcome.name();
    std::weak_ptr<bool> alive = m_alive;
    auto retry = [this, alive] {
        if (!alive.expired())
            signInSilently(makeUserAuthentication());
    };
    AccountAlerts catalogue;
    if (const auto* info = outcome.as<AppLaunchCase::UserInfoError>()) {
        alert().show(catalogue.userInfoFailed(AppScreen::Dashboard, AlertError::from(info->error),
                                              EventTracker::makeDefault(), retry));
    } else if (const auto* password = outcome.as<AppLaunchCase::VpnPasswordError>()) {
        handleVpnPasswordError(password->error, retry);
    } else if (const auto* migrate = outcome.as<AppLaunchCase::MigrateToFAError>()) {
        alert().show(catalogue.importTokenFailed(AppScreen::Login, AlertError::from(migrate->error),
                                                 EventTracker::makeDefault()));
    } else if (outcome.is<AppLaunchCase::MigrateToEmailError>() || outcome.is<AppLaunchCase::Authenticated>() ||
               outcome.is<AppLaunchCase::Payment>()) {
        m_model->userAuthentication()->finishSignIn();
    }
}

void LoginViewModel::handleVpnPasswordError(const LoginError& error, std::function<void()> retry) {
    if (const auto* fetch = error.as<LoginError::UnableToFetchPassword>()) {
        if (fetch->error.code == UserAuthentication::NotMigratedToEmailCode) {
            m_model->startEmailMigration(User(), makeUserAuthentication());
            return;
        }
        alert().show(AccountAlerts().vpnPasswordFailed(AppScreen::Login, alertErrorOf(error),
                                                       EventTracker::makeDefault(), std::move(retry)));
    } else if (error.as<LoginError::UnableToDecryptPassword>()) {
        alert().show(AccountAlerts().vpnPasswordFailed(AppScreen::Login, alertErrorOf(error),
                                                       EventTracker::makeDefault(), std::move(retry)));
    }
}

// --- Web sign-in ---

void LoginViewModel::startWebSignIn() {
    startWebSignIn(QString());
}

void LoginViewModel::startWebSignIn(const QString& provider) {
    const QVariantMap settings = oauthSettings(provider.isEmpty() ? QString() : providerAuthorizeURL(provider));
    m_grant = m_environment.makeGrant ? m_environment.makeGrant(settings) : std::make_unique<OAuth2CodeGrant>(settings);
    m_redirectTaken = false;
    m_provider = provider;
    setButtonsEnabled(false);
    std::weak_ptr<bool> alive = m_alive;
    OAuth2CodeGrant* grant = m_grant.get();
    const QUrl url = grant->requestAuthorizationCode([this, alive, grant](const OAuth2Result<OAuth2AuthorizationCode>&) {
        // The attempt ended without a redirect the screen took (closed,
        // replaced): the buttons come back, nothing else.
        if (alive.expired() || m_grant.get() != grant || m_redirectTaken)
            return;
        webSignInEnded();
    });
    const QString state = QUrlQuery(url).queryItemValue(QStringLiteral("state"));
    WebSignIn request;
    request.authorizeUrl = url;
    request.callbackUri = m_configuration.callbackUri();
    request.onRedirect = [this, alive, state](const QUrl& redirect) {
        return !alive.expired() && takeRedirect(redirect, state);
    };
    request.onCancel = [this, alive, grant] {
        if (!alive.expired() && m_grant.get() == grant && grant->isAuthorizing())
            grant->abortAuthorization();
    };
    if (m_presentWebSignIn)
        m_presentWebSignIn(request);
    else
        qCWarning(lcAccountScreens) << "no web sign-in sheet to show the sign-in page";
}

// Only a redirect that carries this attempt's state ends the attempt; any
// other one is refused and the sign-in page stays.
bool LoginViewModel::takeRedirect(const QUrl& redirect, const QString& state) {
    if (!m_grant || !m_grant->isAuthorizing())
        return false;
    const QUrlQuery query(redirect);
    if (state.isEmpty() || query.allQueryItemValues(QStringLiteral("state")) != QStringList{state}) {
        qCWarning(lcAccountScreens) << "refused a redirect without this sign-in's state";
        return false;
    }
    m_redirectTaken = true;
    setButtonsEnabled(true);
    setSpinner(true);
    std::weak_ptr<bool> alive = m_alive;
    makeUserAuthentication()->handleOAuthRedirect(redirect, *m_grant, [this, alive](const AuthenticationCase& outcome) {
        if (!alive.expired())
            handleAuthenticationCase(outcome);
    });
    return true;
}

void LoginViewModel::webSignInEnded() {
    setButtonsEnabled(true);
}

void LoginViewModel::handleAuthenticationCase(const AuthenticationCase& outcome) {
    setButtonsEnabled(true);
    setRequestState(false);
    qCInfo(lcAccountScreens) << "web sign-in:" << outcome.name();
    std::weak_ptr<bool> alive = m_alive;
    auto retry = [this, alive, provider = m_provider] {
        if (!alive.expired())
            startWebSignIn(provider);
    };
    if (const auto* info = outcome.as<AuthenticationCase::UserInfoError>()) {
        alert().show(AccountAlerts().userInfoFailed(AppScreen::Login, AlertError::from(info->error),
                                                    EventTracker::makeDefault(), retry));
    } else if (const auto* auth = outcome.as<AuthenticationCase::AuthError>()) {
        if (auth->error.kind() == OAuth2Error::Kind::Cancelled)
            return;
        alert().show(AccountAlerts().userInfoFailed(AppScreen::Login, alertErrorOf(auth->error),
                                                    EventTracker::makeDefault(), retry));
    } else {
        m_model->handle(outcome);
    }
}

void LoginViewModel::signUp() {
    const QUrl page = pricingPage();
    if (m_environment.openUrl)
        m_environment.openUrl(page);
    else if (AlertEnvironment::shared().openUrl)
        AlertEnvironment::shared().openUrl(page);
}

// --- The model's and the account picker's callbacks ---

void LoginViewModel::showAccountPicker() {
    if (m_presentPicker)
        m_presentPicker();
}

void LoginViewModel::setRequestState(bool inProcess) {
    if (m_requestInProcess != inProcess) {
        m_requestInProcess = inProcess;
        emit requestStateChanged(inProcess);
    }
    setSpinner(false);
}

void LoginViewModel::didSelect(const VPNAccount& account) {
    fetchPassword(account);
}

void LoginViewModel::fetchPassword(const VPNAccount& account) {
    setRequestState(true);
    auto ua = m_model->userAuthentication();
    std::weak_ptr<bool> alive = m_alive;
    ua->fetchVPNPassword(account.username, std::nullopt, std::nullopt,
                         [this, alive, ua, account](const PasswordResult& result) {
                             ua->handlePasswordResult(result, account, [this, alive, account](const PasswordResult& r) {
                                 if (!alive.expired())
                                     finishAccountSelection(r, account);
                             });
                         });
}

void LoginViewModel::finishAccountSelection(const PasswordResult& result, const VPNAccount& account) {
    setRequestState(false);
    if (result.isSuccess()) {
        m_model->userAuthentication()->finishSignIn();
        return;
    }
    std::weak_ptr<bool> alive = m_alive;
    handleVpnPasswordError(result.error(), [this, alive, account] {
        if (!alive.expired())
            fetchPassword(account);
    });
}

void LoginViewModel::didCancelSelection() {
    if (m_environment.logOut)
        m_environment.logOut();
    else if (AlertEnvironment::shared().logOut)
        AlertEnvironment::shared().logOut();
    AppPreferences preferences;
    preferences.defaults().setInteger(
        QString::fromLatin1(AppPreferences::DataStoreVersionKey),
        BundleInfo::main().integer(QString::fromLatin1(BundleInfo::DataStoreVersionKey)).value_or(0));
}

void LoginViewModel::setSpinner(bool visible) {
    if (m_spinnerVisible != visible) {
        m_spinnerVisible = visible;
        emit spinnerVisibleChanged(visible);
    }
}

void LoginViewModel::setButtonsEnabled(bool enabled) {
    if (m_buttonsEnabled != enabled) {
        m_buttonsEnabled = enabled;
        emit signInButtonsEnabledChanged(enabled);
    }
}
