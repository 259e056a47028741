#include "PreferencesEnvironment.h"

#include <L10n.h>

PreservedPreferences PreferencesEnvironment::preferences() const {
    return makePreferences ? makePreferences() : PreservedPreferences();
}

AppPreferences PreferencesEnvironment::appPreferences() const {
    return makeAppPreferences ? makeAppPreferences() : AppPreferences();
}

Keel PreferencesEnvironment::keel() const {
    return makeKeel ? makeKeel() : Keel::makeDefault();
}

EventTracker PreferencesEnvironment::eventTracker() const {
    return makeEventTracker ? makeEventTracker() : EventTracker::makeDefault();
}

FirewallManager& PreferencesEnvironment::firewallOrShared() const {
    return firewall ? *firewall : FirewallManager::shared();
}

NotificationCenter& PreferencesEnvironment::centerOrDefault() const {
    return center ? *center : NotificationCenter::defaultCenter();
}

Clock& PreferencesEnvironment::clockOrDefault() const {
    return clock ? *clock : Clock::defaultClock();
}

QStringList PreferencesEnvironment::shippedLanguages() const {
    return languages ? languages() : L10n::availableLanguages();
}
