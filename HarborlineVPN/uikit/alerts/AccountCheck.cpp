#include "AccountCheck.h"

#include "AccountAlerts.h"
#include "Alert.h"
#include "AlertLogging.h"
#include "L10n.h"
#include "PreservedPreferences.h"

AccountCheck::AccountCheck(std::shared_ptr<AlertPresenting> presenter,
                           std::optional<AlertEnvironment> environment)
    : m_presenter(std::move(presenter)), m_environment(environment.value_or(AlertEnvironment::shared())) {}

AccountCheck::Verdict AccountCheck::verdict(const User& user) {
    const std::optional<QString> vpnUsername = user.vpnUsername();
    if (!vpnUsername || vpnUsername->isEmpty())
        return Verdict::NoSubscription;
    switch (user.status()) {
    case User::Status::Active:
        return Verdict::Allowed;
    case User::Status::Expired:
        return Verdict::Expired;
    case User::Status::Disabled:
        return Verdict::Disabled;
    default:
        return Verdict::NotActive;
    }
}

bool AccountCheck::checkUserCanConnect() const {
    const User user(UserDefaults::standard(), Keychain(QString::fromLatin1(User::KeychainPrefix)),
                    m_environment.centerOrDefault());
    const Verdict result = verdict(user);
    if (result == Verdict::Allowed)
        return true;
    qCInfo(lcAlerts) << "connect refused: the account is not active (" << User::rawValue(user.status()) << ")";
    Alert(m_presenter, m_environment).show(alertFor(result, user));
    return false;
}

bool AccountCheck::isAccountExpired() const {
    return User().status() == User::Status::Expired;
}

void AccountCheck::showAccountExpiredAlert() const {
    Alert(m_presenter, m_environment).show(AccountAlerts(m_environment).accountExpiredRenew());
}

std::optional<AlertDescription> AccountCheck::alertFor(Verdict verdict, const User& user) const {
    switch (verdict) {
    case Verdict::Allowed:
        return std::nullopt;
    case Verdict::NoSubscription:
        return AccountAlerts(m_environment).genericError();
    case Verdict::Expired:
        return AccountAlerts(m_environment).accountExpiredRenew();
    case Verdict::Disabled:
        return AccountAlerts(m_environment)
            .accountDisabled(PreservedPreferences(user.defaults(), user, m_environment.centerOrDefault()));
    case Verdict::NotActive:
        return notActive(user.status());
    }
    return std::nullopt;
}

AlertDescription AccountCheck::notActive(User::Status status) {
    AlertDescription alert;
    alert.style = AlertStyle::Informational;
    alert.title = L10n::text("account.not.active.title");
    switch (status) {
    case User::Status::Unpaid:
        alert.message = L10n::text("account.not.active.message.unpaid");
        break;
    case User::Status::Paid:
        alert.message = L10n::text("account.not.active.message.paid");
        break;
    case User::Status::Inactive:
    case User::Status::In_active:
        alert.message = L10n::text("account.not.active.message.inactive");
        break;
    default:
        alert.message = L10n::text("account.not.active.message.unknown");
        break;
    }
    alert.buttons = {L10n::text("account.not.active.button")};
    return alert;
}

bool checkUserCanConnect() {
    return AccountCheck().checkUserCanConnect();
}
