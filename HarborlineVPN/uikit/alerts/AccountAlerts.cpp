#include "AccountAlerts.h"

#include "AlertAddresses.h"
#include "AnalyticsEvents.h"
#include "AppLinks.h"
#include "L10n.h"

#include <QUrl>

namespace {

const QString LoginMethod = QStringLiteral("fa_login");
const QString AlreadyLoggedInMethod = QStringLiteral("fa_already_logged_in");

// The method analytics names for a sign-in step raised from `screen`.
QString signInMethod(AppScreen screen) {
    return screen == AppScreen::Login ? LoginMethod : AlreadyLoggedInMethod;
}

bool hasSeveralAccounts(const PreservedPreferences& preservedPreferences) {
    return preservedPreferences.vpnAccounts().size() >= 2;
}

// Opens one of the service's pages, with the application's query items.
void openPage(const AlertEnvironment& environment, const QString& address) {
    environment.open(appendingAppQueryItems(QUrl(address)));
}

// The account picker, when there is another account to pick.
void showAccountsWhenSeveral(const AlertEnvironment& environment,
                             const PreservedPreferences& preservedPreferences) {
    if (hasSeveralAccounts(preservedPreferences))
        environment.centerOrDefault().post(QString::fromLatin1(AccountAlerts::ShowVPNAccountsNotification));
}

// Event 140 with the screen and the reason, then the sign-out flow.
void logOut(const AlertEnvironment& environment, const EventTracker& eventTracker, AppScreen screen,
            const QString& reason) {
    eventTracker.track(AnalyticsEvent::AppLogout,
                       QVariantMap{
                           {QStringLiteral("selected_interface_screen"), rawValue(screen)},
                           {QStringLiteral("reason"), reason},
                       });
    environment.signOut();
}

} // namespace

AccountAlerts::AccountAlerts(AlertEnvironment environment) : m_environment(std::move(environment)) {}

AlertDescription AccountAlerts::passwordChanged(AppScreen screen, EventTracker eventTracker) const {
    AlertDescription alert;
    alert.style = AlertStyle::Informational;
    alert.title = L10n::text("alert.password.changed.title");
    alert.message = L10n::text("alert.password.changed.message");
    alert.buttons = {L10n::text("alert.password.changed.button.one"),
                     L10n::text("alert.password.changed.button.two")};
    alert.answer = [environment = m_environment, eventTracker, screen](int response) {
        if (response == AlertDescription::FirstButton)
            logOut(environment, eventTracker, screen, QStringLiteral("password changed"));
    };
    return alert;
}

AlertDescription AccountAlerts::logoutConfirmation() const {
    AlertDescription alert;
    alert.style = AlertStyle::Informational;
    alert.title = QStringLiteral("Caution");
    alert.message = QStringLiteral("Are you sure you want to logout from HarborlineVPN?");
    alert.buttons = {QStringLiteral("Yes"), QStringLiteral("No")};
    alert.answer = [environment = m_environment](int response) {
        if (response == AlertDescription::FirstButton)
            environment.signOut();
    };
    return alert;
}

AlertDescription AccountAlerts::subscriptionRequired() const {
    AlertDescription alert;
    alert.style = AlertStyle::Informational;
    alert.title = QStringLiteral("Subscription Required");
    alert.message = L10n::text("no.paid.user");
    alert.buttons = {QStringLiteral("Buy Now"), QStringLiteral("Cancel")};
    alert.answer = [environment = m_environment](int response) {
        if (response == AlertDescription::FirstButton)
            openPage(environment, AlertAddresses::pricing());
    };
    return alert;
}

AlertDescription AccountAlerts::userInfoFailed(AppScreen screen, const AlertError& error,
                                               EventTracker eventTracker, Retry retry) const {
    return fetchFailed(screen, error, std::move(eventTracker), std::move(retry), "user.info.failed",
                       QStringLiteral("OK"), QStringLiteral("user info"),
                       QStringLiteral("fetch user details failed"));
}

AlertDescription AccountAlerts::vpnPasswordFailed(AppScreen screen, const AlertError& error,
                                                  EventTracker eventTracker, Retry retry) const {
    return fetchFailed(screen, error, std::move(eventTracker), std::move(retry), "vpn.password.failed",
                       QStringLiteral("Cancel"), QStringLiteral("vpn password"),
                       QStringLiteral("vpn password error"));
}

AlertDescription AccountAlerts::fetchFailed(AppScreen screen, const AlertError& error,
                                            EventTracker eventTracker, Retry retry, const char* messageKey,
                                            const QString& secondButton, const QString& action,
                                            const QString& logoutReason) const {
    const QString method = signInMethod(screen);
    AlertDescription alert;
    alert.style = AlertStyle::Informational;
    alert.title = L10n::text("alert.title.something.went.wrong");
    alert.message = L10n::text(messageKey);
    alert.buttons = {QStringLiteral("Retry"), secondButton};
    alert.shown = [eventTracker, reason = error.localizedDescription, code = error.code, method, action] {
        AnalyticsEvents::trackFetchUserDetailsFailed(eventTracker, reason, code, method, action);
    };
    alert.answer = [environment = m_environment, eventTracker, screen, method, action, logoutReason,
                    retry = std::move(retry)](int response) {
        if (response == AlertDescription::FirstButton) {
            AnalyticsEvents::trackRetryFetchUserDetails(eventTracker, method, action);
            if (retry)
                retry();
        } else if (response == AlertDescription::SecondButton) {
            logOut(environment, eventTracker, screen, logoutReason);
        }
    };
    return alert;
}

AlertDescription AccountAlerts::importTokenFailed(AppScreen screen, const AlertError& error,
                                                  EventTracker eventTracker) const {
    AlertDescription alert;
    alert.style = AlertStyle::Informational;
    alert.title = L10n::text("alert.title.something.went.wrong");
    alert.message = L10n::text("import.token.failed");
    alert.buttons = {QStringLiteral("OK")};
    alert.shown = [eventTracker, reason = error.localizedDescription, code = error.code] {
        AnalyticsEvents::trackFetchUserDetailsFailed(eventTracker, reason, code, AlreadyLoggedInMethod,
                                                     QStringLiteral("import token"));
    };
    alert.answer = [environment = m_environment, eventTracker, screen](int response) {
        if (response == AlertDescription::FirstButton)
            logOut(environment, eventTracker, screen, QStringLiteral("fa migration failed"));
    };
    return alert;
}

AlertDescription AccountAlerts::migrationConsentFailed(AppScreen screen, EventTracker eventTracker,
                                                       MigrationCompletion completion) const {
    const QString loginVia = rawValue(screen);
    const QString action = QStringLiteral("email");
    AlertDescription alert;
    alert.style = AlertStyle::Informational;
    alert.title = L10n::text("alert.title.pardon");
    alert.message = L10n::text("migrate.consent.failed");
    alert.buttons = {QStringLiteral("Proceed"), QStringLiteral("Logout")};
    alert.shown = [eventTracker, loginVia, action] {
        AnalyticsEvents::trackMigrationPopupShown(eventTracker, loginVia, action);
    };
    alert.answer = [environment = m_environment, eventTracker, screen, loginVia, action,
                    completion = std::move(completion)](int response) {
        if (response == AlertDescription::FirstButton) {
            AnalyticsEvents::trackMigrationProceeded(eventTracker, loginVia, action);
            if (completion)
                completion(false);
        } else if (response == AlertDescription::SecondButton) {
            logOut(environment, eventTracker, screen, QStringLiteral("profile"));
            if (completion)
                completion(true);
        }
    };
    return alert;
}

AlertDescription AccountAlerts::genericError() const {
    AlertDescription alert;
    alert.style = AlertStyle::Informational;
    alert.title = L10n::text("alert.title.error");
    alert.message = L10n::text("no.subscription");
    alert.buttons = {QStringLiteral("OK")};
    return alert;
}

AlertDescription AccountAlerts::accountExpiredRenew() const {
    AlertDescription alert;
    alert.style = AlertStyle::Informational;
    alert.title = L10n::text(QStringLiteral("Account is Expired"));
    alert.message = L10n::text(
        QStringLiteral("Your subscription has expired. Renew now to enjoy safe and secure connection."));
    alert.buttons = {QStringLiteral("Renew Now"), QStringLiteral("Cancel")};
    alert.answer = [environment = m_environment](int response) {
        if (response == AlertDescription::FirstButton)
            openPage(environment, AlertAddresses::membersHome());
    };
    return alert;
}

AlertDescription AccountAlerts::accountExpired(const User& user,
                                               const PreservedPreferences& preservedPreferences,
                                               ExpiryPopupSource via, EventTracker eventTracker) const {
    AlertDescription alert;
    alert.style = AlertStyle::Informational;
    alert.title = L10n::text("user.expire.popup.title");
    // The stored reason comes from the back end and is shown as it is.
    const std::optional<QString> reason = user.expiryReason();
    QString message = reason && !reason->isEmpty() ? *reason : L10n::text("user.expire.message");
    alert.buttons = {L10n::text("user.expire.popup.button.one"), L10n::text("user.expire.popup.button.two")};
    if (hasSeveralAccounts(preservedPreferences)) {
        message += L10n::text("expiry.message.addition");
        alert.buttons.append(L10n::text("user.expire.popup.button.three"));
    }
    alert.message = message;

    const QVariantMap properties{
        {QStringLiteral("via"), rawValue(via)},
        {QStringLiteral("billing_cycle"), user.billingCycle().value_or(QString())},
        {QStringLiteral("payment_gateway"), user.paymentGateway().value_or(QString())},
    };
    alert.shown = [eventTracker, properties] {
        eventTracker.track(AnalyticsEvent::AppExpiryPopupShown, properties);
    };
    alert.answer = [environment = m_environment, preservedPreferences](int response) {
        if (response == AlertDescription::FirstButton)
            openPage(environment, AlertAddresses::membersHome());
        else if (response == AlertDescription::ThirdButton)
            showAccountsWhenSeveral(environment, preservedPreferences);
    };
    return alert;
}

AlertDescription AccountAlerts::accountDisabled(const PreservedPreferences& preservedPreferences) const {
    AlertDescription alert;
    alert.style = AlertStyle::Informational;
    alert.title = L10n::text("user.disable.popup.title");
    alert.message = L10n::text("user.disable.message");
    alert.buttons = {L10n::text("user.disable.popup.button.one"),
                     L10n::text("user.disable.popup.button.two")};
    if (hasSeveralAccounts(preservedPreferences))
        alert.buttons.append(L10n::text("user.disable.popup.button.three"));
    alert.answer = [environment = m_environment, preservedPreferences](int response) {
        if (response == AlertDescription::FirstButton)
            openPage(environment, AlertAddresses::websiteHome());
        else if (response == AlertDescription::ThirdButton)
            showAccountsWhenSeveral(environment, preservedPreferences);
    };
    return alert;
}

std::optional<AlertDescription> AccountAlerts::forAccountError(qint64 code) const {
    if (code == AccountExpiredCode)
        return accountExpired(User(), PreservedPreferences(), ExpiryPopupSource::Connect,
                              m_environment.eventTracker());
    if (code == AccountDisabledCode)
        return accountDisabled(PreservedPreferences());
    return std::nullopt;
}
