#pragma once

#include <functional>

// Whether the internet can be reached.
enum class ReachabilityStatus { Unknown, NotReachable, Reachable };

// A source of reachability reports. Once listening, it reports the current
// status, then every change, on the main thread.
class ReachabilityMonitor {
public:
    using Listener = std::function<void(ReachabilityStatus)>;

    virtual ~ReachabilityMonitor() = default;

    virtual ReachabilityStatus status() const = 0;
    bool isReachable() const { return status() == ReachabilityStatus::Reachable; }

    // Replaces any earlier listener.
    virtual void startListening(Listener listener) = 0;
    virtual void stopListening() = 0;
};
