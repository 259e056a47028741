#pragma once

#include "AlertDescription.h"
#include "AlertEnvironment.h"
#include "EventTracker.h"
#include "PreservedPreferences.h"
#include "User.h"

// The alerts of support and engagement: the support text's length limit, a
// submitted ticket, and the refer-a-friend and store-rating prompts.
class EngagementAlerts {
public:
    explicit EngagementAlerts(AlertEnvironment environment = AlertEnvironment::shared());

    AlertDescription characterLimitExceeded() const;
    // The support ticket `ticketNumber` was created.
    AlertDescription submitTicket(const QString& ticketNumber) const;

    // First button: marks the friend referred, opens the signed invite page
    // for the user and sends event 59 with "referred" true; second button:
    // event 59 with "referred" false.
    AlertDescription referAFriend(PreservedPreferences preservedPreferences, User user,
                                  EventTracker eventTracker) const;
    // Three buttons: "Rate 5 Stars" and "Do not ask again" mark the store
    // rating done, "Remind Later" does not; each sends event 60 with the
    // action and the prompt type ("popup" or "in-session"). Nothing opens.
    AlertDescription rateOnStore(bool isPopup, PreservedPreferences preservedPreferences,
                                 EventTracker eventTracker) const;

private:
    AlertEnvironment m_environment;
};
