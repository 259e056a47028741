#include "SystemPreferenceEffects.h"

#include "AppearanceApplier.h"

SystemPreferenceEffects::SystemPreferenceEffects(LoginItem loginItem, QString launcherIdentifier,
                                                 SleepInhibitor inhibitor, AppearanceApplier* appearance)
    : m_loginItem(std::move(loginItem)), m_launcher(std::move(launcherIdentifier)),
      m_inhibitor(std::move(inhibitor)), m_appearance(appearance) {}

bool SystemPreferenceEffects::setLoginItemEnabled(bool enabled) {
    return m_loginItem.setEnabled(m_launcher, enabled);
}

PreferenceEffects::KeepAwake SystemPreferenceEffects::setKeepAwake(bool on) {
    if (!on) {
        m_inhibitor.release();
        return KeepAwake::Done;
    }
    switch (m_inhibitor.acquire(QString::fromLatin1(InhibitReason))) {
    case SleepInhibitor::Result::Held:
        return KeepAwake::Done;
    case SleepInhibitor::Result::Unavailable:
        return KeepAwake::Unavailable;
    case SleepInhibitor::Result::Refused:
        break;
    }
    return KeepAwake::Refused;
}

void SystemPreferenceEffects::applyAppearance(Appearance appearance) {
    if (m_appearance) {
        m_appearance->apply(appearance);
    }
}
