#pragma once

#include "AppNotification.h"
#include "Clock.h"
#include "CoreDataService.h"
#include "EventTracker.h"
#include "User.h"

#include <vector>

// The local mirror of the broadcast notifications ("nc_mac") for the VPN
// user name signed in at the time: each added or changed document is written
// to its row and reported to analytics as received (event 93); a removed one
// is deleted. Main thread only.
class BroadcastNotificationStore {
public:
    BroadcastNotificationStore(CoreDataService& store, User user, EventTracker tracker,
                               Clock& clock = Clock::defaultClock());
    static BroadcastNotificationStore makeDefault();

    // Mirrors an added or modified document; false (nothing written) when
    // the store has no notification entity or the write failed.
    bool upsert(const DocumentSnapshot& document);
    // Deletes the document's row, then saves the store.
    void remove(const QString& documentId);
    // Saves the pending changes (failures are reported by the store).
    void save();

    // The current user's notifications, newest first.
    std::vector<AppNotification> notifications() const;

private:
    QString username() const;

    CoreDataService& m_store;
    User m_user;
    EventTracker m_tracker;
    Clock& m_clock;
};
