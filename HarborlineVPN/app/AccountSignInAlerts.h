#pragma once

#include <Alert.h>
#include <SignInAlerts.h>

#include <memory>

// The sign-in roads' alerts as the account catalogue shows them: each call
// builds the catalogue's description over fresh stores and puts it on
// screen. Installed by the composition root with SignInAlerts::setShared().
class AccountSignInAlerts : public SignInAlerts {
public:
    // `presenter` none: alert dialogs on the active main window.
    explicit AccountSignInAlerts(std::shared_ptr<AlertPresenting> presenter = nullptr);

    void showGenericError() override;
    void showAccountExpired(ExpiryPopupSource via) override;
    void showAccountDisabled() override;
    void showSubscriptionRequired() override;
    void showMigrationConsentFailed(AppScreen screen, std::function<void(bool loggedOut)> completion) override;
    void showVpnPasswordFailed(AppScreen screen, const SignInFailure& error,
                               std::function<void()> retry) override;

    // The failure as the error alert shows it: a back-end error keeps its
    // domain, code and text; a sign-in error takes the application's domain
    // with its code and description.
    static AlertError alertError(const SignInFailure& failure);

private:
    Alert alert() const;

    std::shared_ptr<AlertPresenting> m_presenter;
};
