#pragma once

#include "AlertDescription.h"
#include "AlertEnvironment.h"
#include "InitialModelStatus.h"
#include "NotificationCenter.h"
#include "PasswordResult.h"

#include <QString>

#include <optional>

// What the start-up routing screen does, decided without a display: which of
// its pages to select, whether to close the sheet attached to the window,
// what to put into the update page and which alert to show. The screen runs
// the decision; the screen's own tests check that it did.
class StartupRouting {
public:
    // The routing screen's pages, by index.
    enum class Page { SignIn = 0, Main = 1, Update = 2, Onboarding = 3 };

    enum class AlertKind {
        None,
        UpToDate,                   // "update.upto-date.alert.*"
        UpdateAvailableWhileConnected, // "update.available.alert.*"
        AlreadyConnected,           // "vpn.connected" / "vpn.already-connected"
        VpnPasswordFailed,          // the account switch could not fetch the password
        AccountSwitchFailed,        // any other account-switch failure
        DataStoreUpgraded,          // "data.store.version.upgraded.alert.*"
    };

    // The values the update page receives.
    struct UpdateFields {
        bool forceUpdate = false;
        QString availableVersion;
        std::optional<QString> releaseNote;
        bool operator==(const UpdateFields&) const = default;
    };

    struct Decision {
        std::optional<Page> page;
        bool dismissAttachedSheet = false;
        std::optional<UpdateFields> updateFields;
        AlertKind alert = AlertKind::None;
        bool presentAccountPicker = false;
        // After a successful account switch: refresh the profile.
        bool refreshProfile = false;
        bool operator==(const Decision&) const = default;
    };

    // What the screen knows when a status arrives.
    struct Flags {
        bool showDashboard = false;
        // The per-user "automaticallyCheckForUpdate" (true when absent).
        bool automaticallyCheckForUpdate = true;
        // Remind-me-later was pressed in this run of the program.
        bool updateOffersPostponed = false;
    };

    // A status of the start-up model, on the page `current`. While the
    // update page shows, every status only closes the attached sheet. An
    // offer opens the update page when the user asked for the check, or
    // when automatic checks are on and not postponed for this run.
    static Decision route(const InitialModelStatus& status, Page current, const Flags& flags);
    // "RemindMeLaterClicked": the main content when signed in, else sign-in.
    static Decision remindMeLater(bool signedIn);
    // "ShowOnboardingAuth": {"isOnboardingAuth": bool} selects the
    // onboarding (true) or the sign-in page (false); any other object
    // changes nothing.
    static Decision showOnboarding(const Notification& notification);
    // "ShowVPNAccountsNotification": the account picker, or the
    // already-connected notice while a tunnel is up or being dialled.
    static Decision switchAccount(bool connectingOrConnected);
    // The outcome of the password fetch of the chosen account. Success
    // refreshes the profile; the two password failures offer a retry; every
    // other failure shows an error.
    static Decision accountSwitched(const PasswordResult& result);
    // The data-store check found a change (or not).
    static Decision dataStoreChecked(bool changed);

    // The texts of the alerts the decision names that carry no answer
    // (UpToDate, UpdateAvailableWhileConnected, AlreadyConnected,
    // DataStoreUpgraded, AccountSwitchFailed for `failure`); none for the
    // others, whose alerts need the screen's retry.
    static std::optional<AlertDescription> alertFor(AlertKind kind,
                                                    const std::optional<PasswordResult>& failure = std::nullopt,
                                                    AlertEnvironment environment = AlertEnvironment::shared());
};
