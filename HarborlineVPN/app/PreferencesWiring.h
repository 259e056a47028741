#pragma once

#include <AlertPresenting.h>
#include <LoginItem.h>
#include <PreferencesEnvironment.h>
#include <PreferencesPane.h>
#include <PreferencesWindowController.h>
#include <ShellPages.h>

#include <QDBusConnection>
#include <QPointer>

#include <memory>

class AppearanceApplier;
class ColorSchemePortal;
class StoredPreferenceEffects;

// The preferences in the running application: the effects of the settings
// on the desktop (autostart entry, logind inhibitor, palette that follows
// the desktop portal), kept in line with the stores at launch, after a reset
// and after a sign-in; the preferences page of the main window and the
// separate preferences window. Main thread.
class PreferencesWiring {
public:
    PreferencesWiring(QDBusConnection sessionBus, QDBusConnection systemBus, LoginItem loginItem,
                      std::shared_ptr<AlertPresenting> alerts);
    ~PreferencesWiring();

    // Applies the stored look and keep-awake lock (the launch steps apply the
    // login item) and follows later resets and sign-ins.
    void start();
    void registerPages(ShellPages& pages) const;
    PreferencesEnvironment environment() const;
    // Brings the preferences window forward on `pane` (none: the window's
    // own choice), creating it the first time. Only while a user is signed
    // in: otherwise nothing opens (false).
    bool showWindow(std::optional<PreferencesPane> pane = std::nullopt);
    PreferencesWindowController* window() const { return m_window; }

private:
    static bool signedIn();

    QDBusConnection m_systemBus;
    std::shared_ptr<AlertPresenting> m_alerts;
    std::unique_ptr<ColorSchemePortal> m_portal;
    std::unique_ptr<AppearanceApplier> m_appearance;
    std::shared_ptr<PreferenceEffects> m_effects;
    std::unique_ptr<StoredPreferenceEffects> m_stored;
    QPointer<PreferencesWindowController> m_window;
};
