#pragma once

#include "PreferenceEffects.h"

#include <NotificationCenter.h>
#include <UserDefaults.h>

#include <memory>

// Brings the effects in line with the stored settings: at launch, after the
// per-user settings were reset ("PreferencesRefreshed") and after a sign-in
// ("FetchNotifications"), when another user's settings apply. Main thread.
class StoredPreferenceEffects {
public:
    static constexpr const char* UserSignedInNotification = "FetchNotifications";

    StoredPreferenceEffects(std::shared_ptr<PreferenceEffects> effects,
                            UserDefaults& defaults = UserDefaults::standard(),
                            NotificationCenter& center = NotificationCenter::defaultCenter());

    // The keep-awake lock, the look and, unless `withLoginItem` is false (the
    // launch steps apply it themselves), the login item.
    void reapply(bool withLoginItem = true);
    // Re-applies on each reset and sign-in from now on.
    void observe();

    PreferenceEffects& effects() const { return *m_effects; }

private:
    std::shared_ptr<PreferenceEffects> m_effects;
    UserDefaults& m_defaults;
    NotificationCenter& m_center;
    NotificationCenter::Observation m_refreshed;
    NotificationCenter::Observation m_signedIn;
};
