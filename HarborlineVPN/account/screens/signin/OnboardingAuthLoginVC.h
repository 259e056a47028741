#pragma once

#include "LoginViewModel.h"
#include "SignInSheets.h"

#include <NotificationCenter.h>

#include <QWidget>

#include <memory>
#include <optional>

class QProgressBar;
class QPushButton;

// The onboarding page that signs a user in through Apple or Google: the
// same web sign-in as the sign-in page, its sign-in page sent straight to
// the provider. The back button returns the start-up window to its first
// page ("ShowOnboardingAuth" with {"isOnboardingAuth": false}).
class OnboardingAuthLoginVC : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* AppleProvider = "apple";
    static constexpr const char* GoogleProvider = "google";

    explicit OnboardingAuthLoginVC(LoginViewEnvironment environment = {},
                                   std::optional<WebHostPolicy> hosts = std::nullopt,
                                   NotificationCenter* center = nullptr, QWidget* parent = nullptr);
    ~OnboardingAuthLoginVC() override;

    LoginViewModel& viewModel() { return *m_viewModel; }
    QPushButton* backBtn() const { return m_back; }
    QPushButton* appleBtn() const { return m_apple; }
    QPushButton* googleBtn() const { return m_google; }
    QProgressBar* activityIndicator() const { return m_activityIndicator; }
    WebAuthenticationSession* webSignInSheet() const { return m_sheets.webSignInSheet(); }

    void popVC();

private:
    void updateState();

    SignInSheets m_sheets;
    std::unique_ptr<LoginViewModel> m_viewModel;
    NotificationCenter& m_center;
    QPushButton* m_back;
    QPushButton* m_apple;
    QPushButton* m_google;
    QProgressBar* m_activityIndicator;
};
