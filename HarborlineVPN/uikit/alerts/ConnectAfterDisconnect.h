#pragma once

#include "AlertEngine.h"
#include "Clock.h"
#include "KeelConnectRequest.h"
#include "NotificationCenter.h"

#include <chrono>
#include <memory>

// Connects to a new location once the tunnel that is being cancelled or
// disconnected is down, so that the new dial never lands on the old tunnel.
//
// Start it before asking the SDK to stop the tunnel. It waits for the
// engine's "KeelVPNStateNotification" with a state in which no tunnel is up
// (Disconnected or UnableToConnect), then connects on the main thread. When
// no such state arrives within the time-out, it asks the SDK once more: a
// tunnel that is down by then is connected over, one that is still up is
// left alone (logged). It connects at most once and ends by itself.
class ConnectAfterDisconnect : public std::enable_shared_from_this<ConnectAfterDisconnect> {
public:
    static constexpr std::chrono::milliseconds DefaultTimeout{10'000};

    static void start(std::shared_ptr<AlertEngine> engine, KeelConnectRequest request,
                      NotificationCenter& center = NotificationCenter::defaultCenter(),
                      Clock& clock = Clock::defaultClock(),
                      std::chrono::milliseconds timeout = DefaultTimeout);

    ConnectAfterDisconnect(std::shared_ptr<AlertEngine> engine, KeelConnectRequest request, Clock& clock);

private:
    void watch(NotificationCenter& center, std::chrono::milliseconds timeout);
    void tunnelDown();
    void timedOut();
    void connect();

    std::shared_ptr<AlertEngine> m_engine;
    KeelConnectRequest m_request;
    Clock& m_clock;
    NotificationCenter::Observation m_observation;
    Clock::TimerId m_timeout = 0;
    bool m_done = false;
};
