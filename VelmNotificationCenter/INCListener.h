#pragma once

#include "ActionType.h"
#include "NotificationItem.h"

#include <optional>

// What the host hears from the notification centre.
class INCListener {
public:
    virtual ~INCListener() = default;

    // The number of listed notifications not yet read; after every batch of
    // changes.
    virtual void unreadCountChanged(int count) = 0;
    // A notification arrived or changed (before the list changes).
    virtual void didReceive(const NotificationItem& item) = 0;
    // A notification was on the list each time the list was shown.
    virtual void didView(const NotificationItem& item) = 0;
    // A card's button: the close button (no call-to-action) or one of its
    // call-to-action buttons (a copy whose `type` names the button).
    virtual void didSelect(ActionType action, const NotificationItem& item,
                           const std::optional<NotificationItemCTA>& cta) = 0;
};
