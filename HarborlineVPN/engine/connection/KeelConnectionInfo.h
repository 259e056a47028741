#pragma once

#include "KeelConnectionState.h"

#include <AppError.h>
#include <KeelConnectionDetails.h>

#include <QString>

#include <optional>

// The object of "KeelVPNStateNotification" and of Keel::connectionInfo():
// the state, the failure's catalogue entry, the connection's id and what the
// SDK knows of the tunnel. `cancelled` marks the end of a dial the user
// cancelled, `manualDisconnection` a disconnection the user asked for.
struct KeelConnectionInfo {
    KeelConnectionState state = KeelConnectionState::Disconnected;
    std::optional<AppError> error;
    std::optional<QString> connectionId;
    std::optional<QString> connectedTo;
    std::optional<QString> connectedIp;
    std::optional<QString> connectionDns;
    std::optional<QString> selectedProtocol; // "Automatic" or a dial name
    std::optional<QString> dialedProtocol;
    bool cancelled = false;
    bool manualDisconnection = false;
    bool isQuantumResistant = false;
    bool isObfuscated = false;

    // `state` with the connection `connectionId` and the SDK's `details`.
    static KeelConnectionInfo make(KeelConnectionState state, const std::optional<QString>& connectionId,
                                   const KeelConnectionDetails& details);
};
