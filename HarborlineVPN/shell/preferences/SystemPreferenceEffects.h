#pragma once

#include "PreferenceEffects.h"

#include <LoginItem.h>
#include <SleepInhibitor.h>

#include <QString>

class AppearanceApplier;

// The effects on this desktop: the launcher's autostart entry, a logind
// inhibitor and the application palette.
class SystemPreferenceEffects : public PreferenceEffects {
public:
    static constexpr const char* InhibitReason = "HarborlineVPNPreventMacFromSleep";

    SystemPreferenceEffects(LoginItem loginItem, QString launcherIdentifier, SleepInhibitor inhibitor,
                            AppearanceApplier* appearance);

    bool setLoginItemEnabled(bool enabled) override;
    KeepAwake setKeepAwake(bool on) override;
    void applyAppearance(Appearance appearance) override;

private:
    LoginItem m_loginItem;
    QString m_launcher;
    SleepInhibitor m_inhibitor;
    AppearanceApplier* m_appearance;
};
