#pragma once

#include "EventTracker.h"
#include "PreservedPreferences.h"
#include "ProfileResponseModel.h"
#include "User.h"
#include "UserAuthentication.h"

#include <memory>

// What a fetched profile changes: the user record, the add-on check against
// the dedicated IP the application holds (analytics event 83), and the
// refresh of the VPN credentials of the account in use. A value type over
// the shared stores, so that a reply can be stored after its model has gone.
class ProfileWriter {
public:
    ProfileWriter(User user, EventTracker eventTracker, PreservedPreferences preservedPreferences,
                  std::shared_ptr<UserAuthentication> userAuthentication);

    // Copies every kept field of the profile into the user record, then
    // runs the add-on check. A numeric flag ("grace_period", "is_trial",
    // "desired_outcome", "renewal_invoice_generated") is true only when the
    // profile carries it and it is not 0.
    void store(const ProfileResponseModel& profile) const;

    // Fetches the VPN password of the stored account whose user name is the
    // one in use and makes it the SDK's credential (no notification). Does
    // nothing when no stored account has that name.
    void refreshCredentials() const;

private:
    void checkAddonData(const ProfileResponseModel& profile) const;

    User m_user;
    EventTracker m_eventTracker;
    PreservedPreferences m_preservedPreferences;
    std::shared_ptr<UserAuthentication> m_userAuthentication;
};
