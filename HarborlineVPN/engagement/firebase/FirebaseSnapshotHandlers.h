#pragma once

#include "BroadcastNotificationStore.h"
#include "CoreDataService.h"
#include "DislikeReasoner.h"
#include "ErrorSender.h"
#include "EventTracker.h"
#include "PreservedPreferences.h"
#include "QuerySnapshot.h"
#include "User.h"


// What the Firebase service makes of its four listeners' snapshots:
// broadcast notifications into the data store, the VPN password-changed
// flag, the dislike reasons, the catalogue of connection errors. Snapshots
// that failed (none) change nothing. Main thread only.
class FirebaseSnapshotHandlers {
public:
    // The error domain of an unreadable dislike-reasons document.
    static constexpr const char* DislikeReasonsErrorDomain = "HarborlineVPN.FirebaseService";
    static constexpr qint64 UnreadableDocumentCode = 4864;
    // The settings key of the last "updated_on" per account document path.
    static constexpr const char* PasswordUpdatedOnKey = "FirebaseService.passwordUpdatedOn";

    FirebaseSnapshotHandlers(User user, PreservedPreferences preferences, BroadcastNotificationStore broadcasts,
                             CoreDataService& store, DislikeReasoner::Storage dislikeReasons, EventTracker tracker,
                             ErrorSender errorSender);
    static FirebaseSnapshotHandlers makeDefault();

    // "nc_mac": added and modified documents are written, removed ones
    // deleted, then the store is saved. A snapshot from the local cache is
    // ignored unless cached snapshots are let in (see
    // User::readNotificationsFromFirestoreCache()).
    void handleBroadcastSnapshot(const std::optional<QuerySnapshot>& snapshot);
    // The VPN account's document: the password-changed flag goes up when
    // its "updated_on" timestamp is later than the one stored for that
    // account (kept in the settings, so a change made while the program was
    // closed counts too). The first value ever seen for an account is only
    // stored: it says nothing about a change. An earlier or equal time
    // changes nothing.
    void handlePasswordSnapshot(const std::optional<DocumentSnapshot>& snapshot);
    // "reasons_dislike/mac": its "reasons" replace the stored list; a
    // document that does not read is reported (event 127 and an error
    // report) and the stored list stays.
    void handleDislikeReasons(const std::optional<DocumentSnapshot>& snapshot);
    // "troubleshoot_mac": upserts and deletes of the error catalogue, then a save.
    void handleTroubleshootSnapshot(const std::optional<QuerySnapshot>& snapshot);

    const User& user() const { return m_user; }

private:
    User m_user;
    PreservedPreferences m_preferences;
    BroadcastNotificationStore m_broadcasts;
    CoreDataService& m_store;
    DislikeReasoner::Storage m_dislikeReasons;
    EventTracker m_tracker;
    ErrorSender m_errorSender;
};
