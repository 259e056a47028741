#pragma once

#include "KeelTunnelSession.h"

#include <Clock.h>
#include <KeelPacketTunnelProvider.h>
#include <KeelProtocol.h>

#include <QString>

#include <chrono>
#include <functional>
#include <memory>

// Stands in for the system's network-extension service: makes the session
// that runs a tunnel. The protocols of the system's own VPN client (IPSec,
// IKEv2) always run in-process; OpenVPN and WireGuard run in the
// packet-tunnel extension program when one is configured, else in-process
// as well.
class KeelNetworkExtensionService {
public:
    using ProviderFactory = std::function<std::unique_ptr<KeelPacketTunnelProvider>()>;

    // `localProvider` makes the providers of in-process tunnels (by default
    // the base class itself, on `clock`).
    KeelNetworkExtensionService(Clock& clock, QString extensionProgram, std::chrono::milliseconds stopTimeout,
                                ProviderFactory localProvider = {});

    std::shared_ptr<KeelTunnelSession> open(const KeelProtocol& protocol, const QString& providerId) const;

private:
    Clock& clock_;
    QString extensionProgram_;
    std::chrono::milliseconds stopTimeout_;
    ProviderFactory localProvider_;
};
