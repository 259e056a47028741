#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// The VPN state the screens see, carried by "KeelVPNStateNotification".
// The integer raw value is the declaration order.
enum class KeelConnectionState {
    Connected = 0,
    Connecting = 1,
    Redialing = 2,
    Disconnected = 3,
    Disconnecting = 4,
    UnableToConnect = 5,
    UnableToBrowse = 6,
};

// 0 to 6; any other integer gives none.
std::optional<KeelConnectionState> keelConnectionStateFromRawValue(qint64 rawValue);
// The case name, for logs.
QString keelConnectionStateName(KeelConnectionState state);
