#pragma once

#include <QString>

// A notification posted from one program to the others on the session bus:
// a name and a text object, carried by the signal
//   interface "com.volix.mac.DistributedNotificationCenter",
//   member "Notification", arguments (name: s, object: s),
// emitted on the path "/com/volix/mac/DistributedNotificationCenter".
// A notification without an object carries an empty text.
struct DistributedNotification {
    static constexpr const char* Interface = "com.volix.mac.DistributedNotificationCenter";
    static constexpr const char* Path = "/com/volix/mac/DistributedNotificationCenter";
    static constexpr const char* Member = "Notification";
    static constexpr const char* Signature = "ss";

    QString name;
    QString object;
    // The unique bus name of the connection that posted it.
    QString sender;
};
