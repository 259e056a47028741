#pragma once

#include "AlertEngine.h"
#include "Clock.h"
#include "NotificationCenter.h"

#include <chrono>
#include <functional>
#include <memory>

class FirewallManager;

// The one "after the tunnel is down" step: what quitting, signing out, the
// start-up disconnect and connecting elsewhere wait for before they go on.
//
// Start it before asking the SDK to stop the tunnel. It waits for the
// engine's "KeelVPNStateNotification" with a state in which no tunnel is up
// (Disconnected or UnableToConnect); when none arrives within the time-out
// (10 s on the clock) it asks the SDK once more, and a tunnel that is down by
// then counts as down. Once the tunnel is down and a firewall release was
// given, it releases the kill switch and waits for that answer. Then, on the
// main thread, the completion runs exactly once with the outcome: TunnelDown,
// or StillUp when the SDK still reports a tunnel at the time-out (the release
// is not asked for then). The step keeps itself alive until it has ended;
// cancel() ends it without calling the completion.
class AfterTunnelDown : public std::enable_shared_from_this<AfterTunnelDown> {
public:
    enum class Outcome { TunnelDown, StillUp };

    using Completion = std::function<void(Outcome)>;
    // Releases the kill switch and calls back with whether that worked.
    using FirewallRelease = std::function<void(std::function<void(bool released)>)>;

    static constexpr std::chrono::milliseconds DefaultTimeout{10'000};

    // `release` may be empty: then nothing is released or awaited.
    static std::shared_ptr<AfterTunnelDown> start(std::shared_ptr<AlertEngine> engine, Completion completion,
                                                  NotificationCenter& center = NotificationCenter::defaultCenter(),
                                                  Clock& clock = Clock::defaultClock(),
                                                  FirewallRelease release = nullptr,
                                                  std::chrono::milliseconds timeout = DefaultTimeout);

    // The kill-switch release through a firewall manager: when the packet
    // filter is on it is turned off, and the answer is that of the turn-off;
    // a filter that is off already answers true at once.
    static FirewallRelease releaseThrough(FirewallManager& firewall);
    // The same over the process's firewall manager, resolved when it runs.
    static FirewallRelease sharedFirewallRelease();

    AfterTunnelDown(std::shared_ptr<AlertEngine> engine, Completion completion, Clock& clock,
                    FirewallRelease release);

    // Ends the wait; the completion is not called.
    void cancel();
    bool finished() const { return m_done; }

private:
    void watch(NotificationCenter& center, std::chrono::milliseconds timeout);
    void tunnelDown();
    void timedOut();
    void stopWatching();
    void finish(Outcome outcome);

    std::shared_ptr<AlertEngine> m_engine;
    Completion m_completion;
    Clock& m_clock;
    FirewallRelease m_release;
    NotificationCenter::Observation m_observation;
    Clock::TimerId m_timeout = 0;
    bool m_down = false;
    bool m_done = false;
    // Holds the step while the release is under way.
    std::shared_ptr<AfterTunnelDown> m_self;
};
