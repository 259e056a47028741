#pragma once

#include "SignInAlerts.h"
#include "AuthenticationCase.h"
#include "LoginModelDelegate.h"
#include "LoginModelTypes.h"
#include "PasswordResult.h"
#include "PreservedPreferences.h"
#include "User.h"
#include "UserAuthentication.h"
#include "VPNAccount.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

// The model both sign-in screens own. It holds the user-name and password
// fields the screens bind to (filled in from the last sign-in), and carries
// a finished OAuth sign-in to its end: the landing, the VPN password of the
// account to use, or the account picker. When that password cannot be had
// it offers the migration to e-mail sign-in (the back end's 1046), the
// subscription-required alert (no client type stored), or the failure with
// a retry; it never lands the user without a VPN credential.
//
// The model sends no sign-in request of its own. The delegate (the screen)
// must outlive the model or be unset first; the roads the model starts hold
// it weakly, so nothing reaches the screen after the model has gone. Main
// thread only.
class LoginModel : public QObject, public LoginModelTypes {
    Q_OBJECT
    Q_PROPERTY(bool showPassword READ showPassword WRITE setShowPassword NOTIFY showPasswordChanged)
    // A null text: no value.
    Q_PROPERTY(QString username READ username WRITE setUsername NOTIFY usernameChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)

public:
    // Fills the fields from the stores at once (prefillCredentials()).
    LoginModel(std::shared_ptr<UserAuthentication> userAuthentication, PreservedPreferences preference,
               User userPreference, std::shared_ptr<SignInAlerts> alerts = nullptr,
               QObject* parent = nullptr);
    ~LoginModel() override;

    bool showPassword() const { return m_showPassword; }
    void setShowPassword(bool show);
    QString username() const { return m_username; }
    void setUsername(const QString& username);
    QString password() const { return m_password; }
    void setPassword(const QString& password);

    LoginModelDelegate* delegate() const { return m_delegate; }
    void setDelegate(LoginModelDelegate* delegate) { m_delegate = delegate; }
    const std::shared_ptr<UserAuthentication>& userAuthentication() const { return m_userAuthentication; }

    // The last sign-in's login user name and, from the keychain, its password.
    void prefillCredentials();

    // What a finished OAuth sign-in leads to: NoSubscription lands at once;
    // SingleSubscription fetches the first stored account's VPN password
    // (nothing when none is stored); MultipleSubscription asks for the
    // account picker; the errors are the screen's.
    void handle(const AuthenticationCase& outcome);

    // Offers the migration to e-mail sign-in. After "Proceed" the account
    // is migrated and, when its password could be fetched again, the user
    // lands; after "Logout" the road ends.
    void startEmailMigration(User user, std::shared_ptr<UserAuthentication> userAuthentication);

signals:
    void showPasswordChanged(bool showPassword);
    void usernameChanged(const QString& username);
    void passwordChanged(const QString& password);

private:
    void fetchAccountPassword(const VPNAccount& account);
    // The outcome of an account's password fetch. `model` is null once the
    // model has gone: then only what needs no model still happens.
    static void handlePasswordFetch(QPointer<LoginModel> model, const PasswordResult& result,
                                    const VPNAccount& account, User user,
                                    std::shared_ptr<SignInAlerts> alerts);
    void setRequestState(bool inProcess);
    std::shared_ptr<SignInAlerts> alerts() const;

    bool m_showPassword = false;
    QString m_username;
    QString m_password;
    std::shared_ptr<UserAuthentication> m_userAuthentication;
    PreservedPreferences m_preference;
    User m_userPreference;
    std::shared_ptr<SignInAlerts> m_alerts;
    LoginModelDelegate* m_delegate = nullptr;
};
