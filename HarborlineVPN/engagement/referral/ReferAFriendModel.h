#pragma once

#include "ApiResult.h"
#include "EventTracker.h"
#include "PreservedPreferences.h"

#include <QString>

#include <functional>

class Networking;

// Fetches the user's personal referral link and keeps it in the per-user
// settings; a failure is reported to analytics (event 86).
class ReferAFriendModel {
public:
    ReferAFriendModel(Networking& networkingManager, PreservedPreferences preservedPreferences,
                      EventTracker eventTracker);
    static ReferAFriendModel makeDefault();

    // Completes on the main thread with the link or the error.
    void fetchReferralLink(std::function<void(const ApiResult<QString>&)> completion) const;
    // Event 85 of the share button.
    void trackShareClicked() const;

private:
    Networking& m_networking;
    PreservedPreferences m_preservedPreferences;
    EventTracker m_eventTracker;
};
