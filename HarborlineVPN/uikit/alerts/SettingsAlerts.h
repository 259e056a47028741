#pragma once

#include "AlertDescription.h"
#include "AlertEnvironment.h"
#include "EventTracker.h"
#include "KeelDataFetcherServer.h"
#include "KeelTypes.h"
#include "PreservedPreferences.h"

#include <functional>
#include <optional>

class QWidget;

// The alerts of the settings windows: clearing the settings, turning the
// automatic protocol or the fall-back off, changing the language, a protocol
// change that needs a reconnect, and the notices for what cannot be done
// while connected. Builders given a window attach their alert to it.
class SettingsAlerts {
public:
    // True for the first button, false for any other answer.
    using Confirmation = std::function<void(bool confirmed)>;

    explicit SettingsAlerts(AlertEnvironment environment = AlertEnvironment::shared());

    // The local data store was upgraded.
    AlertDescription dataStoreUpgraded() const;
    // First button: resets the per-user settings of `preservedPreferences`.
    AlertDescription clearPreferences(PreservedPreferences preservedPreferences, QWidget* window) const;
    // Every answer: completion(first button).
    AlertDescription automaticProtocolDisable(QWidget* window, Confirmation completion) const;
    AlertDescription fallbackDisable(QWidget* window, Confirmation completion) const;
    // First button: the application restarts after 1.0 s in the new language.
    AlertDescription changeLanguage(QWidget* window) const;
    // "Check for updates" while connected.
    AlertDescription updateWhileConnected() const;
    // "Clear settings" while connected.
    AlertDescription clearPreferencesWhileConnected() const;

    // The chosen protocol applies after a reconnect. None when there is no
    // window. Shown: event 145 with the connect's properties and the current
    // protocol's name ("Automatic" while the automatic protocol is on). First
    // button: completion(true); second: completion(false); others nothing.
    std::optional<AlertDescription>
    protocolChangeReconnect(QWidget* window, const QString& messageKey, EventTracker eventTracker,
                            const KeelDataFetcherTypes::Server& server, KeelTypes::ConnectVia connectVia,
                            KeelTypes::SelectedInterfaceScreen screen,
                            KeelTypes::SelectedInterface selectedInterface,
                            const PreservedPreferences& preservedPreferences, Confirmation completion) const;

private:
    AlertEnvironment m_environment;
};
