#pragma once

#include <QtGlobal>

#include <optional>

// A change of the tunnel as the SDK reports it to its delegate.
enum class KeelSDKState {
    Connecting,     // a dial started
    Connected,      // the tunnel is up (and, with the internet check on, the internet answers)
    UnableToBrowse, // the tunnel is up but the internet check failed
    Reasserting,    // the tunnel is re-establishing itself after a loss (with an error code)
    Disconnecting,  // the tunnel is going down
    Disconnected,   // the tunnel is down (see the reason)
    Failed,         // an accepted dial failed (with an error code)
};

// Why the state changed.
enum class KeelStateReason {
    None,
    UserDisconnect, // disconnectVPN()
    UserCancel,     // cancelVPN()
    Drop,           // the connection was lost
    Failure,        // the dial failed
};

// The SDK's delegate. One at a time: setting a delegate replaces the previous
// one. Calls arrive through the manager's deliverer (the main thread by
// default), in the order of the events.
class KeelManagerDelegate {
public:
    virtual ~KeelManagerDelegate() = default;
    virtual void keelStateChanged(KeelSDKState state, KeelStateReason reason,
                                  std::optional<int> errorCode) = 0;
    // Bytes received and sent since the tunnel came up.
    virtual void keelTrafficUpdated(quint64 bytesIn, quint64 bytesOut) = 0;
};
