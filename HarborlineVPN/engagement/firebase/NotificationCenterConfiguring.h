#pragma once

// What the Firebase service asks of the notification-centre bridge: build
// the per-account notification list after each Firebase sign-in, and take
// the current list down (sign-out, account switch, the service's end).
class NotificationCenterConfiguring {
public:
    virtual ~NotificationCenterConfiguring() = default;

    // Builds the notification-centre manager for the signed-in VPN account,
    // replacing the one before.
    virtual void configure() = 0;
    // Removes the current manager's list and stops its Firestore listener;
    // nothing when there is none.
    virtual void removeManager() = 0;
};
