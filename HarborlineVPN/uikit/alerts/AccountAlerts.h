#pragma once

#include "AlertDescription.h"
#include "AlertEnvironment.h"
#include "AlertError.h"
#include "AppScreen.h"
#include "EventTracker.h"
#include "ExpiryPopupSource.h"
#include "PreservedPreferences.h"
#include "User.h"

#include <functional>
#include <optional>

// The alerts about the account and signing in: a changed password, the
// sign-out question, a missing subscription, sign-in steps that failed, the
// e-mail migration offer, and the account's state (no subscription,
// expired, disabled). Builders only describe; Alert::show() shows.
class AccountAlerts {
public:
    // Posted, with no object, when the user asks to pick another VPN
    // account; the start-up window brings up the account picker.
    static constexpr const char* ShowVPNAccountsNotification = "ShowVPNAccountsNotification";
    // Connect errors that call for an account alert.
    static constexpr qint64 AccountExpiredCode = 701;
    static constexpr qint64 AccountDisabledCode = 533;

    using Retry = std::function<void()>;
    // True when the user chose to sign out.
    using MigrationCompletion = std::function<void(bool loggedOut)>;

    explicit AccountAlerts(AlertEnvironment environment = AlertEnvironment::shared());

    // First button: event 140 (the screen, "password changed"), then the
    // sign-out flow.
    AlertDescription passwordChanged(AppScreen screen, EventTracker eventTracker) const;
    // "Yes": the sign-out flow.
    AlertDescription logoutConfirmation() const;
    // "Buy Now": the pricing page.
    AlertDescription subscriptionRequired() const;

    // The user's details or the VPN password could not be fetched. Shown:
    // event 136 (the error's text and code, the sign-in method, the step).
    // "Retry": event 137, then `retry`. Second button: event 140, then the
    // sign-out flow.
    AlertDescription userInfoFailed(AppScreen screen, const AlertError& error, EventTracker eventTracker,
                                    Retry retry) const;
    AlertDescription vpnPasswordFailed(AppScreen screen, const AlertError& error, EventTracker eventTracker,
                                       Retry retry) const;
    // The token import failed. Shown: event 136. "OK": event 140, then the
    // sign-out flow.
    AlertDescription importTokenFailed(AppScreen screen, const AlertError& error,
                                       EventTracker eventTracker) const;
    // The move to e-mail sign-in was refused. Shown: event 30. "Proceed":
    // event 31, then completion(false). "Logout": event 140, the sign-out
    // flow, then completion(true).
    AlertDescription migrationConsentFailed(AppScreen screen, EventTracker eventTracker,
                                            MigrationCompletion completion) const;

    // No VPN subscription.
    AlertDescription genericError() const;
    // "Renew Now": the members site.
    AlertDescription accountExpiredRenew() const;
    // The stored expiry reason (or the standard text), the text on account
    // switching when two or more VPN accounts are stored, with a third
    // button then. Shown: event 5. First button: the members site; third:
    // ShowVPNAccountsNotification (with two or more accounts).
    AlertDescription accountExpired(const User& user, const PreservedPreferences& preservedPreferences,
                                    ExpiryPopupSource via, EventTracker eventTracker) const;
    // First button: the website; third (two or more accounts):
    // ShowVPNAccountsNotification.
    AlertDescription accountDisabled(const PreservedPreferences& preservedPreferences) const;

    // The alert a connect error's code calls for, over fresh stores: expired
    // (701) or disabled (533); none for any other code.
    std::optional<AlertDescription> forAccountError(qint64 code) const;

private:
    AlertDescription fetchFailed(AppScreen screen, const AlertError& error, EventTracker eventTracker,
                                 Retry retry, const char* messageKey, const QString& secondButton,
                                 const QString& action, const QString& logoutReason) const;

    AlertEnvironment m_environment;
};
