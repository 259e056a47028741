#include "KeelConnectionInfo.h"

KeelConnectionInfo KeelConnectionInfo::make(KeelConnectionState state,
                                            const std::optional<QString>& connectionId,
                                            const KeelConnectionDetails& details) {
    KeelConnectionInfo info;
    info.state = state;
    info.connectionId = connectionId;
    info.connectedTo = details.connectedTo;
    info.connectedIp = details.connectedIp;
    info.connectionDns = details.dns;
    info.selectedProtocol = details.selectedProtocol;
    info.dialedProtocol = details.dialedProtocol;
    info.isQuantumResistant = details.isQuantumResistant.value_or(false);
    info.isObfuscated = details.isObfuscated.value_or(false);
    return info;
}
