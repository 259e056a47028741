#pragma once

#include "AppScreen.h"
#include "ExpiryPopupSource.h"
#include "SignInFailure.h"

#include <functional>
#include <memory>

// The alerts the sign-in roads raise, as the alert catalogue shows them.
// The application installs the catalogue's implementation at start-up
// (setShared()); tests pass a recording one. Every method is called on the
// main thread; the alert builds what else it needs over the shared stores.
class SignInAlerts {
public:
    virtual ~SignInAlerts() = default;

    // "alert.title.error" / "no.subscription": signed in without any VPN account.
    virtual void showGenericError() = 0;
    // The account-expired alert, raised from `via`.
    virtual void showAccountExpired(ExpiryPopupSource via) = 0;
    virtual void showAccountDisabled() = 0;
    // "Subscription Required" with the pricing page.
    virtual void showSubscriptionRequired() = 0;
    // The consent to move the account to e-mail sign-in ("Proceed",
    // "Logout"). `completion` runs with true after "Logout", once the
    // log-out flow has started, and with false after "Proceed".
    virtual void showMigrationConsentFailed(AppScreen screen,
                                            std::function<void(bool loggedOut)> completion) = 0;
    // "vpn.password.failed": the VPN password could not be fetched or
    // decrypted; `retry` runs when the user chooses "Retry".
    virtual void showVpnPasswordFailed(AppScreen screen, const SignInFailure& error,
                                       std::function<void()> retry) = 0;

    // The installed implementation; null until the application installs one.
    static std::shared_ptr<SignInAlerts> shared();
    static void setShared(std::shared_ptr<SignInAlerts> alerts);
};
