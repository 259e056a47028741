#include "PreferencesWiring.h"

#include "AppLogging.h"
#include "AutoConnectLocationChooser.h"

#include <AppearanceApplier.h>
#include <BundleInfo.h>
#include <ColorSchemePortal.h>
#include <PreferencesViewController.h>
#include <PreferencesWindowController.h>
#include <SleepInhibitor.h>
#include <StoredPreferenceEffects.h>
#include <SystemPreferenceEffects.h>
#include <SystemRestart.h>
#include <User.h>

PreferencesWiring::PreferencesWiring(QDBusConnection sessionBus, QDBusConnection systemBus, LoginItem loginItem,
                                     std::shared_ptr<AlertPresenting> alerts)
    : m_systemBus(systemBus), m_alerts(std::move(alerts)),
      m_portal(std::make_unique<ColorSchemePortal>(std::move(sessionBus))),
      m_appearance(std::make_unique<AppearanceApplier>(m_portal.get())) {
    const BundleInfo& bundle = BundleInfo::main();
    m_effects = std::make_shared<SystemPreferenceEffects>(
        std::move(loginItem), bundle.value(QString::fromLatin1(BundleInfo::LauncherBundleIdentifierKey)),
        SleepInhibitor(systemBus, QStringLiteral("HarborlineVPN")), m_appearance.get());
    m_stored = std::make_unique<StoredPreferenceEffects>(m_effects);
}

PreferencesWiring::~PreferencesWiring() {
    delete m_window;
}

void PreferencesWiring::start() {
    m_portal->start();
    m_stored->reapply(false);
    m_stored->observe();
}

PreferencesEnvironment PreferencesWiring::environment() const {
    PreferencesEnvironment environment;
    environment.alerts = m_alerts;
    environment.effects = m_effects;
    environment.restart = [bus = m_systemBus] { SystemRestart(bus).reboot(); };
    environment.openLocationChooser = &AutoConnectLocationChooser::open;
    return environment;
}

void PreferencesWiring::registerPages(ShellPages& pages) const {
    pages.setTabPage(AppMainTab::Prefences,
                     [environment = environment()]() -> QWidget* { return new PreferencesViewController(environment); });
}

bool PreferencesWiring::signedIn() {
    const User user;
    return user.loggedIn() && !user.vpnUsername().value_or(QString()).isEmpty();
}

bool PreferencesWiring::showWindow(std::optional<PreferencesPane> pane) {
    // The settings are the signed-in user's: signed out, a change would be
    // stored under no user name and the start-at-login switch would edit the
    // desktop's autostart for nobody.
    if (!signedIn()) {
        qCInfo(lcApp) << "The preferences open only while a user is signed in";
        return false;
    }
    if (!m_window) {
        m_window = new PreferencesWindowController(environment());
    }
    std::optional<PreferencesModel::Tab> tab;
    if (pane)
        tab = static_cast<PreferencesModel::Tab>(static_cast<int>(*pane));
    m_window->present(tab);
    return true;
}
