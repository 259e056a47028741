#include "SettingsAlerts.h"

#include "ConnectionAlertProperties.h"
#include "L10n.h"

#include <QWidget>

#include <chrono>

namespace {

constexpr std::chrono::milliseconds RelaunchDelay{1000};

// Hands every answer back as "was it the first button".
AlertDescription::Answer confirming(SettingsAlerts::Confirmation completion) {
    return [completion = std::move(completion)](int response) {
        if (completion)
            completion(response == AlertDescription::FirstButton);
    };
}

} // namespace

SettingsAlerts::SettingsAlerts(AlertEnvironment environment) : m_environment(std::move(environment)) {}

AlertDescription SettingsAlerts::dataStoreUpgraded() const {
    AlertDescription alert;
    alert.style = AlertStyle::Informational;
    alert.title = L10n::text("data.store.version.upgraded.alert.title");
    alert.message = L10n::text("data.store.version.upgraded.alert.message");
    return alert;
}

AlertDescription SettingsAlerts::clearPreferences(PreservedPreferences preservedPreferences,
                                                  QWidget* window) const {
    AlertDescription alert;
    alert.style = AlertStyle::Warning;
    alert.title = L10n::text("clear.preference.alert.title");
    alert.message = L10n::text("clear.preference.alert.message");
    alert.buttons = {L10n::text("clear.preference.alert.button.one"),
                     L10n::text("clear.preference.alert.button.two")};
    alert.window = window;
    alert.answer = [preservedPreferences = std::move(preservedPreferences)](int response) mutable {
        if (response == AlertDescription::FirstButton)
            preservedPreferences.resetAll();
    };
    return alert;
}

AlertDescription SettingsAlerts::automaticProtocolDisable(QWidget* window, Confirmation completion) const {
    AlertDescription alert;
    alert.title = L10n::text("automatic.disable.alert.heading");
    alert.message = L10n::text("automatic.disable.alert.message");
    alert.buttons = {L10n::text("automatic.disable.alert.button.one"),
                     L10n::text("automatic.disable.alert.button.two")};
    alert.window = window;
    alert.answer = confirming(std::move(completion));
    return alert;
}

AlertDescription SettingsAlerts::fallbackDisable(QWidget* window, Confirmation completion) const {
    AlertDescription alert;
    alert.title = QStringLiteral("Warning!");
    alert.message =
        QStringLiteral("By disabling the Fall-Back feature, you might experience connectivity issues. "
                       "Are you sure you wish to proceed?");
    alert.buttons = {L10n::text("automatic.disable.alert.button.one"),
                     L10n::text("automatic.disable.alert.button.two")};
    alert.window = window;
    alert.answer = confirming(std::move(completion));
    return alert;
}

AlertDescription SettingsAlerts::changeLanguage(QWidget* window) const {
    AlertDescription alert;
    alert.style = AlertStyle::Informational;
    alert.title = L10n::text("setting.change.language.alert.title");
    alert.message = L10n::text("setting.change.language.alert.message");
    alert.buttons = {L10n::text("setting.change.language.alert.button.one"),
                     L10n::text("setting.change.language.alert.button.two")};
    alert.window = window;
    alert.answer = [environment = m_environment](int response) {
        if (response == AlertDescription::FirstButton)
            environment.relaunchApplication(RelaunchDelay);
    };
    return alert;
}

AlertDescription SettingsAlerts::updateWhileConnected() const {
    AlertDescription alert;
    alert.style = AlertStyle::Warning;
    alert.title = QStringLiteral("Warning");
    alert.message =
        QStringLiteral("You are currently connected to VPN. Please disconnect first to check for updates.");
    alert.buttons = {QStringLiteral("OK")};
    return alert;
}

AlertDescription SettingsAlerts::clearPreferencesWhileConnected() const {
    AlertDescription alert;
    alert.style = AlertStyle::Warning;
    alert.title = L10n::text("clear.preference.alert.connected.title");
    alert.message = L10n::text("clear.preference.alert.connected.message");
    alert.buttons = {L10n::text("clear.preference.alert.connected.button.one")};
    return alert;
}

std::optional<AlertDescription> SettingsAlerts::protocolChangeReconnect(
    QWidget* window, const QString& messageKey, EventTracker eventTracker,
    const KeelDataFetcherTypes::Server& server, KeelTypes::ConnectVia connectVia,
    KeelTypes::SelectedInterfaceScreen screen, KeelTypes::SelectedInterface selectedInterface,
    const PreservedPreferences& preservedPreferences, Confirmation completion) const {
    if (!window)
        return std::nullopt;
    AlertDescription alert;
    alert.style = AlertStyle::Informational;
    alert.title = L10n::text("alert.protocol.change.reconnect.title");
    alert.message = L10n::text(messageKey);
    alert.buttons = {L10n::text("alert.protocol.change.reconnect.button.one"),
                     L10n::text("alert.protocol.change.reconnect.button.two")};
    alert.window = window;

    QVariantMap properties =
        ConnectionAlertProperties::make(connectVia, selectedInterface, screen, server.name);
    properties.insert(QStringLiteral("current_protocol_name"),
                      preservedPreferences.automaticProtocol()
                          ? QStringLiteral("Automatic")
                          : preservedPreferences.selectedProtocol().dialName());
    alert.shown = [eventTracker, properties] {
        eventTracker.track(AnalyticsEvent::AppViewProtocolSwitchReconnectPopup, properties);
    };
    alert.answer = [completion = std::move(completion)](int response) {
        if (!completion)
            return;
        if (response == AlertDescription::FirstButton)
            completion(true);
        else if (response == AlertDescription::SecondButton)
            completion(false);
    };
    return alert;
}
