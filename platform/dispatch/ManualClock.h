#pragma once

#include "Clock.h"

#include <map>
#include <mutex>

// A clock that only moves when a test tells it to. Timers due within an
// advance() run in order of their due time (then of scheduling), on the
// thread calling advance(); a timer scheduled by a running timer runs in the
// same advance() when it falls due inside it. While a timer runs, now() reads
// its due time. A repeating interval is at least 1 ms.
class ManualClock : public Clock {
public:
    explicit ManualClock(QDateTime start = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC));

    QDateTime now() const override;
    std::int64_t monotonicMs() const override;
    TimerId schedule(std::chrono::milliseconds delay, std::function<void()> fn) override;
    TimerId scheduleRepeating(std::chrono::milliseconds interval, std::function<void()> fn) override;
    void cancel(TimerId id) override;

    // Moves time forward by `by`, running every timer that falls due.
    void advance(std::chrono::milliseconds by);
    // Number of timers still pending.
    int pendingCount() const;

private:
    struct Pending {
        std::int64_t dueMs;
        std::chrono::milliseconds interval; // 0 for one-shot
        std::function<void()> fn;
        std::uint64_t order; // scheduling order, renewed when a repeating timer re-arms
    };
    TimerId add(std::chrono::milliseconds delay, std::chrono::milliseconds interval,
                std::function<void()> fn);

    mutable std::recursive_mutex mutex_;
    QDateTime start_;
    std::int64_t elapsedMs_ = 0;
    TimerId nextId_ = 1;
    std::uint64_t nextOrder_ = 1;
    std::map<TimerId, Pending> pending_;
};
