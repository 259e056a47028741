#pragma once

#include "NotificationCenter.h"
#include "SerialQueue.h"

#include <QString>

#include <atomic>

#include <functional>
#include <memory>

// The set-up of the process-wide services that need a signed-in user, which
// the status menu's handler owns: network-reachability listening, error
// reporting, analytics (flushed every 60 s) and the VPN SDK, in that order.
// It runs once when it is created and again on every "FetchNotifications",
// one run at a time on the serial queue "StatusHandler.serial.queue"; the
// thread that asked waits until the run has ended.
//
// A "FetchNotifications" posted from the queue itself (from inside a run)
// runs inline instead of waiting for itself. The steps never wait for the
// main thread: everything they need of it (the back-end client, the
// analytics main instance, the engine) is resolved when the set-up is made,
// so a main thread that waits for a run cannot deadlock with it.
class CoreSetUp {
public:
    static constexpr const char* QueueLabel = "StatusHandler.serial.queue";

    struct Steps {
        std::function<void()> startReachabilityListening;
        std::function<void()> startErrorReporting;
        std::function<void()> startAnalytics;
        std::function<void()> setUpKeel;
    };

    explicit CoreSetUp(Steps steps, NotificationCenter& center = NotificationCenter::defaultCenter());
    ~CoreSetUp();
    CoreSetUp(const CoreSetUp&) = delete;
    CoreSetUp& operator=(const CoreSetUp&) = delete;

    // The process's own steps over the shared back-end client, the error
    // hub, the analytics main instance and a default engine. Main thread.
    static std::unique_ptr<CoreSetUp> makeDefault();

    // Runs the set-up (see above).
    void run();
    // Completed runs.
    int runs() const { return m_runs; }
    bool isQueueThread() const { return m_queue.isCurrent(); }

private:
    void runSteps();

    Steps m_steps;
    SerialQueue m_queue{QString::fromLatin1(QueueLabel)};
    std::atomic<int> m_runs{0};
    NotificationCenter::Observation m_observation;
};
