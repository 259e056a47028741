#pragma once

#include "AlertDescription.h"
#include "AlertEnvironment.h"
#include "AlertError.h"
#include "AlertPresenting.h"

#include <QString>

#include <chrono>
#include <memory>
#include <optional>

struct EngineError;
class QWidget;

// Shows the application's alerts. The catalogues (AccountAlerts,
// ConnectionAlerts, EngagementAlerts, SettingsAlerts, GenericAlerts) build a
// description; show() runs its "shown" step and puts it on screen, attached
// to the active main window (or to the caller's window), application-modal
// when there is none. show() returns at once; the answer arrives later
// through the description's handler. Main thread only.
//
//     Alert().show(AccountAlerts().passwordChanged(AppScreen::Dashboard, EventTracker::makeDefault()));
class Alert {
public:
    // Defaults: alerts as AlertDialogs, the process's AlertEnvironment.
    explicit Alert(std::shared_ptr<AlertPresenting> presenter = nullptr,
                   std::optional<AlertEnvironment> environment = std::nullopt);

    void show(AlertDescription description) const;
    // Shows nothing for none.
    void show(std::optional<AlertDescription> description) const;

    // The alerts whose texts come from the caller (GenericAlerts).
    void showCritical(const QString& message, const QString& informativeText) const;
    void show(const QString& message, const QString& informativeText) const;
    void show(const QString& message, QWidget* accessoryView) const;
    void show(const AlertError& error) const;

    // After a connect: the account-expired alert for 701, the
    // account-disabled alert for 533; anything else, or no error, shows
    // nothing.
    void handleAccountError(const std::optional<AlertError>& error) const;
    void handleAccountError(const std::optional<EngineError>& error) const;

    // Ends the alerts attached where a new alert would go (answer Stopped),
    // to clear the way for the next one.
    void dismissAttachedSheet() const;
    // Ends the alerts attached to `window`'s window (answer Stopped), when
    // what they ask about goes with it.
    void dismissSheetsAttachedTo(QWidget* window) const;

    // Restarts the application after `after` (ApplicationRelauncher through
    // the environment).
    void relaunchApplication(std::chrono::milliseconds after) const;
    // True once a relaunch has begun: quitting then does not ask whether to
    // disconnect the VPN first.
    static bool relaunchInProgress();

    const AlertEnvironment& environment() const { return m_environment; }

private:
    std::shared_ptr<AlertPresenting> m_presenter;
    AlertEnvironment m_environment;
};
