#pragma once

#include <QDateTime>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

// Time and timers. Everything in the application that waits goes through a
// Clock, so that tests can drive time by hand (ManualClock) and never sleep.
//
// Timers fire on the thread that owns the clock: the main thread for the
// system clock, the thread that calls advance() for a ManualClock.
class Clock {
public:
    using TimerId = std::uint64_t;

    virtual ~Clock() = default;

    // Wall-clock time.
    virtual QDateTime now() const = 0;
    // Milliseconds on a monotonic scale, for measuring durations.
    virtual std::int64_t monotonicMs() const = 0;

    // Runs `fn` once, `delay` from now. Returns an id for cancel(); never 0.
    virtual TimerId schedule(std::chrono::milliseconds delay, std::function<void()> fn) = 0;
    // Runs `fn` every `interval` until cancelled.
    virtual TimerId scheduleRepeating(std::chrono::milliseconds interval, std::function<void()> fn) = 0;
    // Cancels a timer; unknown or finished ids are ignored.
    virtual void cancel(TimerId id) = 0;

    // The process's clock: the system clock unless a test installed another.
    static Clock& defaultClock();
    // Installs `clock` as the default (nullptr restores the system clock).
    static void setDefaultClock(std::shared_ptr<Clock> clock);
};

// A one-shot or repeating timer that cancels itself when it goes away, so a
// screen or model that owns one never gets a callback after its end.
class ScopedTimer {
public:
    explicit ScopedTimer(Clock& clock = Clock::defaultClock());
    ~ScopedTimer();
    ScopedTimer(const ScopedTimer&) = delete;
    ScopedTimer& operator=(const ScopedTimer&) = delete;

    // (Re)starts the timer; a running one is cancelled first.
    void start(std::chrono::milliseconds delay, std::function<void()> fn);
    void startRepeating(std::chrono::milliseconds interval, std::function<void()> fn);
    void stop();
    bool isActive() const;

private:
    Clock& clock_;
    Clock::TimerId id_ = 0;
    bool repeating_ = false;
    std::shared_ptr<bool> alive_;
};
