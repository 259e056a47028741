#include "AccountSignInAlerts.h"

#include <AccountAlerts.h>
#include <EventTracker.h>
#include <PreservedPreferences.h>
#include <RequestError.h>
#include <User.h>

AccountSignInAlerts::AccountSignInAlerts(std::shared_ptr<AlertPresenting> presenter)
    : m_presenter(std::move(presenter)) {}

Alert AccountSignInAlerts::alert() const {
    return Alert(m_presenter);
}

void AccountSignInAlerts::showGenericError() {
    alert().show(AccountAlerts().genericError());
}

void AccountSignInAlerts::showAccountExpired(ExpiryPopupSource via) {
    alert().show(AccountAlerts().accountExpired(User(), PreservedPreferences(), via, EventTracker::makeDefault()));
}

void AccountSignInAlerts::showAccountDisabled() {
    alert().show(AccountAlerts().accountDisabled(PreservedPreferences()));
}

void AccountSignInAlerts::showSubscriptionRequired() {
    alert().show(AccountAlerts().subscriptionRequired());
}

void AccountSignInAlerts::showMigrationConsentFailed(AppScreen screen,
                                                     std::function<void(bool loggedOut)> completion) {
    alert().show(AccountAlerts().migrationConsentFailed(screen, EventTracker::makeDefault(), std::move(completion)));
}

void AccountSignInAlerts::showVpnPasswordFailed(AppScreen screen, const SignInFailure& error,
                                                std::function<void()> retry) {
    alert().show(AccountAlerts().vpnPasswordFailed(screen, alertError(error), EventTracker::makeDefault(),
                                                   std::move(retry)));
}

AlertError AccountSignInAlerts::alertError(const SignInFailure& failure) {
    if (const auto* request = std::get_if<RequestError>(&failure)) {
        return AlertError::from(*request);
    }
    AlertError error;
    error.domain = QStringLiteral("HarborlineVPNError");
    error.code = failureCode(failure);
    error.localizedDescription = failureDescription(failure);
    return error;
}
