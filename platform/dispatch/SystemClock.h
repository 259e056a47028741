#pragma once

#include "Clock.h"

// The real clock. Its timers are QTimers on the main thread (the thread of
// the QCoreApplication), whichever thread schedules or cancels them. It needs
// a QCoreApplication; without one, timers never fire (logged).
class SystemClock : public Clock {
public:
    SystemClock();
    ~SystemClock() override;
    SystemClock(const SystemClock&) = delete;
    SystemClock& operator=(const SystemClock&) = delete;

    QDateTime now() const override;
    std::int64_t monotonicMs() const override;
    TimerId schedule(std::chrono::milliseconds delay, std::function<void()> fn) override;
    TimerId scheduleRepeating(std::chrono::milliseconds interval, std::function<void()> fn) override;
    void cancel(TimerId id) override;

private:
    struct State;
    TimerId start(std::chrono::milliseconds delay, bool repeating, std::function<void()> fn);
    std::shared_ptr<State> state_;
};
