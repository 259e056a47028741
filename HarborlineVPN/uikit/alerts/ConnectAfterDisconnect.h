#pragma once

#include "AfterTunnelDown.h"
#include "AlertEngine.h"
#include "Clock.h"
#include "KeelConnectRequest.h"
#include "NotificationCenter.h"

#include <chrono>
#include <memory>

// Connects to a new location once the tunnel that is being cancelled or
// disconnected is down, so that the new dial never lands on the old tunnel.
//
// Start it before asking the SDK to stop the tunnel. It waits with the
// after-the-tunnel-is-down step (AfterTunnelDown) and connects on the main
// thread once the tunnel is down (and, when a firewall release is given,
// once the kill switch is released). A tunnel still up at the time-out is
// left alone (logged) and nothing is connected. It connects at most once and
// ends by itself.
class ConnectAfterDisconnect {
public:
    static constexpr std::chrono::milliseconds DefaultTimeout = AfterTunnelDown::DefaultTimeout;

    static void start(std::shared_ptr<AlertEngine> engine, KeelConnectRequest request,
                      NotificationCenter& center = NotificationCenter::defaultCenter(),
                      Clock& clock = Clock::defaultClock(),
                      std::chrono::milliseconds timeout = DefaultTimeout,
                      AfterTunnelDown::FirewallRelease release = nullptr);
};
