#pragma once

#include <Appearance.h>

// What a few settings change outside the settings store: the login item, the
// sleep inhibitor and the application's look. The application holds one
// (SystemPreferenceEffects); tests pass one that records.
class PreferenceEffects {
public:
    virtual ~PreferenceEffects() = default;

    // True when the login item is in the wanted state afterwards.
    virtual bool setLoginItemEnabled(bool enabled) = 0;
    // True when the computer is kept awake (on) or allowed to sleep (off)
    // afterwards.
    virtual bool setKeepAwake(bool on) = 0;
    virtual void applyAppearance(Appearance appearance) = 0;
};
