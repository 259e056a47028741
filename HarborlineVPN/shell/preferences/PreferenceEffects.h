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
    enum class KeepAwake {
        // Kept awake (on) or allowed to sleep (off) afterwards.
        Done,
        // Nothing on this computer can keep it awake for us.
        Unavailable,
        // The system refused.
        Refused,
    };
    virtual KeepAwake setKeepAwake(bool on) = 0;
    virtual void applyAppearance(Appearance appearance) = 0;
};
