#pragma once

#include "LoginViewModel.h"
#include "SignInSheets.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class OnboardingCarouselView;

class QLabel;
class QProgressBar;
class QPushButton;

// The sign-in page of the start-up window: the logo for the 3.0 s loading
// phase, then the onboarding carousel with the sign-in and create-account
// controls. A sign-in button opens the service's sign-in page in a
// web-authentication sheet over the window; the account picker comes as a
// sheet too. The logic is LoginViewModel's.
class LoginViewController : public QWidget {
    Q_OBJECT

public:
    explicit LoginViewController(LoginViewEnvironment environment = {},
                                 std::optional<WebHostPolicy> hosts = std::nullopt, QWidget* parent = nullptr);
    ~LoginViewController() override;

    LoginViewModel& viewModel() { return *m_viewModel; }
    OnboardingCarouselView* carousel() const { return m_carousel; }
    QWidget* loginView() const { return m_loginView; }
    QWidget* signupView() const { return m_signupView; }
    QWidget* emailView() const { return m_emailView; }
    QLabel* logo() const { return m_logo; }
    QLabel* lblLoading() const { return m_lblLoading; }
    QPushButton* btnSignin() const { return m_btnSignin; }
    QPushButton* btnSocial() const { return m_btnSocial; }
    QPushButton* btnEmail() const { return m_btnEmail; }
    QPushButton* createAccountButton() const { return m_createAccount; }
    QProgressBar* activityIndicator() const { return m_activityIndicator; }
    WebAuthenticationSession* webSignInSheet() const { return m_sheets.webSignInSheet(); }
    QDialog* accountPickerSheet() const { return m_sheets.accountPickerSheet(); }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void presentWebSignIn(const LoginViewModel::WebSignIn& request);
    void presentAccountPicker();
    void updateState();
    void styleLinks();

    SignInSheets m_sheets;
    std::unique_ptr<LoginViewModel> m_viewModel;
    QLabel* m_logo;
    QLabel* m_lblLoading;
    QWidget* m_loginView;
    QWidget* m_signupView;
    QWidget* m_emailView;
    OnboardingCarouselView* m_carousel;
    QLabel* m_lblSignin;
    QPushButton* m_btnSignin;
    QPushButton* m_btnSocial;
    QPushButton* m_btnEmail;
    QPushButton* m_createAccount;
    QProgressBar* m_activityIndicator;
    bool m_loaded = false;
};
