#pragma once

#include "KeelConnectRequest.h"

// What the alerts' answers ask of the VPN engine: the SDK's status, cancel
// and disconnect, a reconnect, a connect and whether another server is
// there to connect to. KeelAlertEngine carries them to
// a Keel; tests pass a recording fake.
class AlertEngine {
public:
    // The SDK's status values the answers tell apart.
    static constexpr int StatusConnecting = 2;
    static constexpr int StatusConnected = 3;
    static constexpr int StatusDisconnecting = 5;

    virtual ~AlertEngine() = default;

    // 0 invalid, 1 disconnected, 2 connecting, 3 connected, 4 reasserting,
    // 5 disconnecting.
    virtual int vpnStatus() const = 0;
    // Cancels a dial.
    virtual void cancelVPN() = 0;
    // Ends the tunnel.
    virtual void disconnectVPN() = 0;
    // Re-dials the tunnel (new connection id).
    virtual void reconnect() = 0;
    // The engine's connect; it reports its own failures.
    virtual void connect(KeelConnectRequest request) = 0;
    // Whether a new dial of `location` can go to another data centre than
    // the excluded ones and `leaving` (Keel::offersAnotherServer()).
    virtual bool offersAnotherServer(const KeelDataFetcherTypes::Server& location,
                                     const QString& leaving) const = 0;
};
