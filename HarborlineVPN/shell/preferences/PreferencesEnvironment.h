#pragma once

#include "PreferenceEffects.h"

#include <AlertPresenting.h>
#include <AppPreferences.h>
#include <Clock.h>
#include <EventTracker.h>
#include <FirewallManager.h>
#include <Keel.h>
#include <KeelDataFetcher.h>
#include <KillSwitchActivation.h>
#include <NotificationCenter.h>
#include <PreservedPreferences.h>

#include <functional>
#include <memory>

class QDialog;
class QWidget;

// What the preferences' panes are built over. An unset member takes the
// process's own: the standard stores, fresh engine and tracker, the SDK's
// firewall and extension managers, logind for a restart, the default centre
// and clock, alert dialogs.
struct PreferencesEnvironment {
    std::shared_ptr<AlertPresenting> alerts;
    // Required for the General pane's switches that act on the desktop.
    std::shared_ptr<PreferenceEffects> effects;
    std::function<PreservedPreferences()> makePreferences;
    std::function<AppPreferences()> makeAppPreferences;
    std::function<Keel()> makeKeel;
    std::function<EventTracker()> makeEventTracker;
    std::function<std::shared_ptr<KeelDataFetcher>()> makeFetcher;
    FirewallManager* firewall = nullptr;
    // Turning the kill switch on, shared by the Advanced panes so that it
    // outlives each of them; unset: the preferences view makes one for its
    // panes.
    std::shared_ptr<KillSwitchActivation> killSwitchActivation;
    NotificationCenter* center = nullptr;
    Clock* clock = nullptr;
    std::function<void()> activateExtensions;
    // Opens the chooser of the auto-connect location as a sheet over
    // `pane`; the location picked goes to `chosen`. Returns the chooser;
    // none set: the pane offers no chooser.
    using LocationChosen = std::function<void(const std::shared_ptr<KeelDataFetcherTypes::Server>&)>;
    std::function<QDialog*(QWidget* pane, LocationChosen chosen)> openLocationChooser;
    std::function<void()> restart;
    // The shipped languages; none: L10n::availableLanguages().
    std::function<QStringList()> languages;

    PreservedPreferences preferences() const;
    AppPreferences appPreferences() const;
    Keel keel() const;
    EventTracker eventTracker() const;
    FirewallManager& firewallOrShared() const;
    NotificationCenter& centerOrDefault() const;
    Clock& clockOrDefault() const;
    QStringList shippedLanguages() const;
};
