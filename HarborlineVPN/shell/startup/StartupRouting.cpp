#include "StartupRouting.h"

#include "GenericAlerts.h"
#include "L10n.h"
#include "SettingsAlerts.h"

#include <QVariantMap>

using Case = InitialModelStatus::Case;

StartupRouting::Decision StartupRouting::route(const InitialModelStatus& status, Page current,
                                               const Flags& flags) {
    Decision decision;
    if (current == Page::Update) {
        decision.dismissAttachedSheet = true;
        return decision;
    }
    switch (status.kind) {
    case Case::UpdateAvailable:
    case Case::ForceUpdateAvailable:
        decision.dismissAttachedSheet = true;
        decision.updateFields = UpdateFields{false, status.version, status.releaseNote};
        if (status.requested || (flags.automaticallyCheckForUpdate && !flags.updateOffersPostponed))
            decision.page = Page::Update;
        break;
    case Case::LoggedIn:
        decision.page = flags.showDashboard ? Page::Main : Page::SignIn;
        break;
    case Case::LoggedOut:
        decision.page = Page::SignIn;
        break;
    case Case::AppUptoDate:
        decision.dismissAttachedSheet = true;
        decision.alert = AlertKind::UpToDate;
        break;
    case Case::ForceUpdateAvailableAndConnected:
        decision.dismissAttachedSheet = true;
        decision.alert = AlertKind::UpdateAvailableWhileConnected;
        break;
    }
    return decision;
}

StartupRouting::Decision StartupRouting::remindMeLater(bool signedIn) {
    Decision decision;
    decision.page = signedIn ? Page::Main : Page::SignIn;
    return decision;
}

StartupRouting::Decision StartupRouting::showOnboarding(const Notification& notification) {
    Decision decision;
    const auto* object = notification.objectAs<QVariantMap>();
    if (!object)
        return decision;
    const QVariant flag = object->value(QStringLiteral("isOnboardingAuth"));
    if (flag.typeId() != QMetaType::Bool)
        return decision;
    decision.page = flag.toBool() ? Page::Onboarding : Page::SignIn;
    return decision;
}

StartupRouting::Decision StartupRouting::switchAccount(bool connectingOrConnected) {
    Decision decision;
    if (connectingOrConnected)
        decision.alert = AlertKind::AlreadyConnected;
    else
        decision.presentAccountPicker = true;
    return decision;
}

StartupRouting::Decision StartupRouting::accountSwitched(const PasswordResult& result) {
    Decision decision;
    if (result.isSuccess()) {
        decision.refreshProfile = true;
        return decision;
    }
    const LoginError& error = result.error();
    if (error.as<LoginError::UnableToFetchPassword>() || error.as<LoginError::UnableToDecryptPassword>())
        decision.alert = AlertKind::VpnPasswordFailed;
    else
        decision.alert = AlertKind::AccountSwitchFailed;
    return decision;
}

StartupRouting::Decision StartupRouting::dataStoreChecked(bool changed) {
    Decision decision;
    if (changed)
        decision.alert = AlertKind::DataStoreUpgraded;
    return decision;
}

std::optional<AlertDescription> StartupRouting::alertFor(AlertKind kind,
                                                         const std::optional<PasswordResult>& failure,
                                                         AlertEnvironment environment) {
    switch (kind) {
    case AlertKind::UpToDate:
        return GenericAlerts::informational(L10n::text("update.upto-date.alert.title"),
                                            L10n::text("update.upto-date.alert.message"));
    case AlertKind::UpdateAvailableWhileConnected:
        return GenericAlerts::informational(L10n::text("update.available.alert.title"),
                                            L10n::text("update.available.alert.message"));
    case AlertKind::AlreadyConnected:
        return GenericAlerts::informational(L10n::text("vpn.connected"), L10n::text("vpn.already-connected"));
    case AlertKind::DataStoreUpgraded:
        return SettingsAlerts(environment).dataStoreUpgraded();
    case AlertKind::AccountSwitchFailed: {
        QString reason;
        if (failure && !failure->isSuccess()) {
            if (const auto* api = failure->error().as<LoginError::ApiError>())
                reason = api->message;
        }
        return GenericAlerts::informational(L10n::text("account.switch.failed.title"),
                                            reason.isEmpty() ? L10n::text("account.switch.failed.message")
                                                             : reason);
    }
    case AlertKind::None:
    case AlertKind::VpnPasswordFailed:
        break;
    }
    return std::nullopt;
}
