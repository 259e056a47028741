#include "StoredPreferenceEffects.h"

#include <AppPreferences.h>
#include <PreservedPreferences.h>

StoredPreferenceEffects::StoredPreferenceEffects(std::shared_ptr<PreferenceEffects> effects,
                                                 UserDefaults& defaults, NotificationCenter& center)
    : m_effects(std::move(effects)), m_defaults(defaults), m_center(center) {}

void StoredPreferenceEffects::reapply(bool withLoginItem) {
    const PreservedPreferences preferences(m_defaults, User(m_defaults), m_center);
    if (withLoginItem) {
        m_effects->setLoginItemEnabled(preferences.launchOnStartUp());
    }
    m_effects->setKeepAwake(preferences.preventSleep());
    m_effects->applyAppearance(AppPreferences(m_defaults, Keychain(QString::fromLatin1(AppPreferences::KeychainPrefix)),
                                              m_center)
                                   .appearance());
}

void StoredPreferenceEffects::observe() {
    m_refreshed = m_center.addObserver(QString::fromLatin1(PreservedPreferences::PreferencesRefreshedNotification),
                                       [this](const Notification&) { reapply(); });
    m_signedIn = m_center.addObserver(QString::fromLatin1(UserSignedInNotification),
                                      [this](const Notification&) { reapply(); });
}
