#pragma once

#include "AccountSelectionDelegate.h"
#include "Alert.h"
#include "AlertPresenting.h"
#include "AppLaunchCase.h"
#include "AuthenticationCase.h"
#include "Clock.h"
#include "LoginModel.h"
#include "LoginModelDelegate.h"
#include "OAuth2CodeGrant.h"
#include "SignInConfiguration.h"
#include "UserAuthentication.h"

#include <QObject>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <memory>

// What the sign-in screen reaches outside itself; an empty member takes the
// default named beside it.
struct LoginViewEnvironment {
    // UserAuthentication::makeDefault().
    std::function<std::shared_ptr<UserAuthentication>()> makeUserAuthentication;
    // A grant over the settings, with its default dependencies.
    std::function<std::unique_ptr<OAuth2CodeGrant>(const QVariantMap& settings)> makeGrant;
    // SignInConfiguration::fromBundle().
    std::optional<SignInConfiguration> configuration;
    // Alerts as AlertDialogs.
    std::shared_ptr<AlertPresenting> alerts;
    // Opens a page in the user's browser (AlertEnvironment's openUrl).
    std::function<void(const QUrl&)> openUrl;
    // The sign-out flow that asks first while connected (AlertEnvironment's logOut).
    std::function<void()> logOut;
    Clock* clock = nullptr;
};

// The presenter of the sign-in screen: the 3.0 s loading phase, the silent
// sign-in of a returning user, the web sign-in (an authorization-code grant
// with PKCE whose page the screen shows in its web-authentication sheet),
// the account picker's answers, and the create-account page. The screen
// shows its properties and forwards the buttons.
//
// Main thread only.
class LoginViewModel : public QObject, public LoginModelDelegate, public AccountSelectionDelegate {
    Q_OBJECT
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool requestInProcess READ requestInProcess NOTIFY requestStateChanged)
    Q_PROPERTY(bool enableAuthentication READ enableAuthentication NOTIFY requestStateChanged)
    Q_PROPERTY(bool signInButtonsEnabled READ signInButtonsEnabled NOTIFY signInButtonsEnabledChanged)
    Q_PROPERTY(bool spinnerVisible READ spinnerVisible NOTIFY spinnerVisibleChanged)

public:
    static constexpr std::chrono::milliseconds LoadingPhase{3000};
    // What the screen shows the authorization page with.
    struct WebSignIn {
        QUrl authorizeUrl;
        QString callbackUri;
        // True when the redirect was taken (the sheet closes).
        std::function<bool(const QUrl& redirect)> onRedirect;
        std::function<void()> onCancel;
    };
    using WebSignInPresenter = std::function<void(const WebSignIn&)>;

    explicit LoginViewModel(LoginViewEnvironment environment = {}, QObject* parent = nullptr);
    ~LoginViewModel() override;

    bool loading() const { return m_loading; }
    bool requestInProcess() const { return m_requestInProcess; }
    bool enableAuthentication() const { return !m_requestInProcess; }
    bool signInButtonsEnabled() const { return m_buttonsEnabled; }
    bool spinnerVisible() const { return m_spinnerVisible; }
    LoginModel& model() { return *m_model; }
    OAuth2CodeGrant* grant() const { return m_grant.get(); }
    // The settings every web sign-in's grant is built from.
    QVariantMap oauthSettings(const QString& authorizeUri = {}) const;
    // "https://<sign-in host>/realms/HarborlineVPN/protocol/openid-connect/auth?..."
    QString authorizeURL() const;
    // "https://<website>/pricing/" with the application's query items.
    static QUrl pricingPage();

    // The screen shows the authorization page through this, and the account picker through that.
    void setWebSignInPresenter(WebSignInPresenter presenter) { m_presentWebSignIn = std::move(presenter); }
    void setAccountPickerPresenter(std::function<void()> presenter) { m_presentPicker = std::move(presenter); }

    // The screen has loaded: starts the loading phase.
    void viewDidLoad();
    // The end of the loading phase: the sign-in view and the silent sign-in.
    void finishLoading();
    // The loading phase ends without the silent sign-in (the page was hidden).
    void cancelLoading();
    void signInSilently(std::shared_ptr<UserAuthentication> userAuthentication);
    void handleLaunchCase(const AppLaunchCase& outcome);

    // A sign-in button. With a provider ("apple", "google") the sign-in
    // page goes straight to that provider.
    void startWebSignIn();
    void startWebSignIn(const QString& provider);
    // The authorization page of a provider's sign-in.
    QString providerAuthorizeURL(const QString& provider) const;
    void handleAuthenticationCase(const AuthenticationCase& outcome);
    // The create-account control.
    void signUp();

    // LoginModelDelegate.
    void showAccountPicker() override;
    void setRequestState(bool inProcess) override;
    // AccountSelectionDelegate.
    void didSelect(const VPNAccount& account) override;
    void didCancelSelection() override;

signals:
    void loadingChanged(bool loading);
    void requestStateChanged(bool inProcess);
    void signInButtonsEnabledChanged(bool enabled);
    void spinnerVisibleChanged(bool visible);

private:
    bool takeRedirect(const QUrl& redirect, const QString& state);
    void webSignInEnded();
    void fetchPassword(const VPNAccount& account);
    void finishAccountSelection(const PasswordResult& result, const VPNAccount& account);
    void handleVpnPasswordError(const LoginError& error, std::function<void()> retry);
    void setSpinner(bool visible);
    void setButtonsEnabled(bool enabled);
    Alert alert() const;
    std::shared_ptr<UserAuthentication> makeUserAuthentication() const;

    LoginViewEnvironment m_environment;
    SignInConfiguration m_configuration;
    std::unique_ptr<LoginModel> m_model;
    std::unique_ptr<OAuth2CodeGrant> m_grant;
    WebSignInPresenter m_presentWebSignIn;
    std::function<void()> m_presentPicker;
    ScopedTimer m_loadingTimer;
    bool m_loading = false;
    bool m_requestInProcess = false;
    bool m_buttonsEnabled = true;
    bool m_spinnerVisible = false;
    bool m_redirectTaken = false;
    QString m_provider;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
