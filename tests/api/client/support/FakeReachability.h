#pragma once

#include "ReachabilityMonitor.h"

// A reachability source that reports what the test tells it to.
class FakeReachability : public ReachabilityMonitor {
public:
    ReachabilityStatus status() const override { return m_status; }
    void startListening(Listener listener) override { m_listener = std::move(listener); }
    void stopListening() override { m_listener = nullptr; }

    bool isListening() const { return static_cast<bool>(m_listener); }
    void report(ReachabilityStatus status) {
        m_status = status;
        if (m_listener)
            m_listener(status);
    }

private:
    ReachabilityStatus m_status = ReachabilityStatus::Unknown;
    Listener m_listener;
};
