#include "LoginModel.h"

#include "AuthLogging.h"

LoginModel::LoginModel(std::shared_ptr<UserAuthentication> userAuthentication,
                       PreservedPreferences preference, User userPreference,
                       std::shared_ptr<SignInAlerts> alerts, QObject* parent)
    : QObject(parent), m_userAuthentication(std::move(userAuthentication)),
      m_preference(std::move(preference)), m_userPreference(std::move(userPreference)),
      m_alerts(std::move(alerts)) {
    prefillCredentials();
}

LoginModel::~LoginModel() = default;

void LoginModel::setShowPassword(bool show) {
    if (m_showPassword == show)
        return;
    m_showPassword = show;
    emit showPasswordChanged(show);
}

void LoginModel::setUsername(const QString& username) {
    if (m_username == username && m_username.isNull() == username.isNull())
        return;
    m_username = username;
    emit usernameChanged(username);
}

void LoginModel::setPassword(const QString& password) {
    if (m_password == password && m_password.isNull() == password.isNull())
        return;
    m_password = password;
    emit passwordChanged(password);
}

std::shared_ptr<SignInAlerts> LoginModel::alerts() const {
    return m_alerts ? m_alerts : SignInAlerts::shared();
}

void LoginModel::prefillCredentials() {
    setUsername(m_userPreference.loginUsername().value_or(QString()));
    setPassword(m_userPreference.loginPassword().value_or(QString()));
}

void LoginModel::setRequestState(bool inProcess) {
    if (m_delegate)
        m_delegate->setRequestState(inProcess);
}

void LoginModel::handle(const AuthenticationCase& outcome) {
    if (outcome.is<AuthenticationCase::NoSubscription>()) {
        m_userAuthentication->finishSignIn();
    } else if (outcome.is<AuthenticationCase::SingleSubscription>()) {
        const QList<VPNAccount> accounts = m_preference.vpnAccounts();
        if (accounts.isEmpty()) {
            qCInfo(lcAuth) << "signed in, but no VPN account is stored";
            return;
        }
        setRequestState(true);
        fetchAccountPassword(accounts.first());
    } else if (outcome.is<AuthenticationCase::MultipleSubscription>()) {
        if (m_delegate)
            m_delegate->showAccountPicker();
    }
}

void LoginModel::fetchAccountPassword(const VPNAccount& account) {
    QPointer<LoginModel> self(this);
    const std::shared_ptr<UserAuthentication> userAuthentication = m_userAuthentication;
    const User user = m_userPreference;
    const std::shared_ptr<SignInAlerts> presenter = alerts();
    userAuthentication->fetchVPNPassword(
        account.username, std::nullopt, std::nullopt,
        [self, userAuthentication, account, user, presenter](const PasswordResult& fetched) {
            userAuthentication->handlePasswordResult(
                fetched, account, [self, account, user, presenter](const PasswordResult& result) {
                    handlePasswordFetch(self, result, account, user, presenter);
                });
        });
}

void LoginModel::handlePasswordFetch(QPointer<LoginModel> model, const PasswordResult& result,
                                     const VPNAccount& account, User user,
                                     std::shared_ptr<SignInAlerts> alerts) {
    if (model)
        model->setRequestState(false);
    if (result.isSuccess()) {
        if (model)
            model->m_userAuthentication->finishSignIn();
        return;
    }

    const LoginError& error = result.error();
    const auto* fetch = error.as<LoginError::UnableToFetchPassword>();
    if (fetch && fetch->error.code == UserAuthentication::NotMigratedToEmailCode) {
        if (model)
            model->startEmailMigration(model->m_userPreference, model->m_userAuthentication);
        return;
    }
    if (!fetch && !error.as<LoginError::UnableToDecryptPassword>())
        return;

    if (!alerts) {
        qCWarning(lcAuth) << "no alert presenter: the VPN password failure is not shown";
        return;
    }
    if (user.clientType() == User::ClientType::Empty) {
        alerts->showSubscriptionRequired();
        return;
    }
    // Without its password the account cannot connect: show the failure
    // and let the user try again instead of landing without a credential.
    if (!model)
        return;
    const SignInFailure failure = fetch ? SignInFailure(fetch->error) : SignInFailure(error);
    alerts->showVpnPasswordFailed(AppScreen::Login, failure, [model, account] {
        if (!model)
            return;
        model->setRequestState(true);
        model->fetchAccountPassword(account);
    });
}

void LoginModel::startEmailMigration(User user, std::shared_ptr<UserAuthentication> userAuthentication) {
    setRequestState(true);
    const std::shared_ptr<SignInAlerts> presenter = alerts();
    if (!presenter) {
        qCWarning(lcAuth) << "no alert presenter: the migration consent is not asked";
        setRequestState(false);
        return;
    }
    QPointer<LoginModel> self(this);
    presenter->showMigrationConsentFailed(
        AppScreen::Dashboard, [self, user, userAuthentication](bool loggedOut) {
            if (loggedOut) {
                // The user signed out: the road ends here.
                if (self)
                    self->setRequestState(false);
                return;
            }
            userAuthentication->migrateToEmail(
                [self, user, userAuthentication](const MigrateToEmailOutcome& outcome) mutable {
                    if (self)
                        self->setRequestState(false);
                    if (outcome.is<MigrateToEmailOutcome::PasswordRefetched>()) {
                        user.setUserNotMigratedToEmail(false);
                        userAuthentication->showMigrationCompleteNotification();
                        if (self)
                            self->m_userAuthentication->finishSignIn();
                    } else if (outcome.is<MigrateToEmailOutcome::NoMatchingAccount>()) {
                        user.setUserNotMigratedToEmail(false);
                    } else {
                        user.setUserNotMigratedToEmail(true);
                    }
                });
        });
}
