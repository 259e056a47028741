#include "SystemPreferenceEffects.h"

#include "AppearanceApplier.h"

SystemPreferenceEffects::SystemPreferenceEffects(LoginItem loginItem, QString launcherIdentifier,
                                                 SleepInhibitor inhibitor, AppearanceApplier* appearance)
    : m_loginItem(std::move(loginItem)), m_launcher(std::move(launcherIdentifier)),
      m_inhibitor(std::move(inhibitor)), m_appearance(appearance) {}

bool SystemPreferenceEffects::setLoginItemEnabled(bool enabled) {
    return m_loginItem.setEnabled(m_launcher, enabled);
}

bool SystemPreferenceEffects::setKeepAwake(bool on) {
    if (!on) {
        m_inhibitor.release();
        return true;
    }
    return m_inhibitor.acquire(QString::fromLatin1(InhibitReason));
}

void SystemPreferenceEffects::applyAppearance(Appearance appearance) {
    if (m_appearance) {
        m_appearance->apply(appearance);
    }
}
