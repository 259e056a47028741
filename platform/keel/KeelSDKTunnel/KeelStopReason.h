#pragma once

// Why a tunnel is being stopped. Travels as its integer value.
enum class KeelStopReason {
    None = 0,
    UserInitiated = 1,    // the user disconnected
    UserCancelled = 2,    // the user cancelled a dial
    ProviderFailed = 3,   // the provider reported a failure
    ConnectionFailed = 4, // the tunnel could not be kept up
    Superseded = 5,       // a new dial or a reconnect replaces the tunnel
};

// The reason with the integer value `value`, or none for an unknown value.
inline bool keelStopReasonFromInt(int value, KeelStopReason* reason) {
    if (value < 0 || value > static_cast<int>(KeelStopReason::Superseded))
        return false;
    *reason = static_cast<KeelStopReason>(value);
    return true;
}
