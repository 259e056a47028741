#include "ManualClock.h"

#include <algorithm>

ManualClock::ManualClock(QDateTime start) : start_(std::move(start)) {}

QDateTime ManualClock::now() const {
    std::lock_guard lock(mutex_);
    return start_.addMSecs(elapsedMs_);
}

std::int64_t ManualClock::monotonicMs() const {
    std::lock_guard lock(mutex_);
    return elapsedMs_;
}

Clock::TimerId ManualClock::add(std::chrono::milliseconds delay, std::chrono::milliseconds interval,
                                std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    const TimerId id = nextId_++;
    pending_.emplace(id, Pending{elapsedMs_ + std::max<std::int64_t>(delay.count(), 0), interval,
                                 std::move(fn), nextOrder_++});
    return id;
}

Clock::TimerId ManualClock::schedule(std::chrono::milliseconds delay, std::function<void()> fn) {
    return add(delay, std::chrono::milliseconds{0}, std::move(fn));
}

Clock::TimerId ManualClock::scheduleRepeating(std::chrono::milliseconds interval, std::function<void()> fn) {
    const auto every = std::max(interval, std::chrono::milliseconds{1});
    return add(every, every, std::move(fn));
}

void ManualClock::cancel(TimerId id) {
    std::lock_guard lock(mutex_);
    pending_.erase(id);
}

void ManualClock::advance(std::chrono::milliseconds by) {
    std::int64_t target = 0;
    {
        std::lock_guard lock(mutex_);
        target = elapsedMs_ + std::max<std::int64_t>(by.count(), 0);
    }
    for (;;) {
        std::function<void()> fn;
        {
            std::lock_guard lock(mutex_);
            auto next = pending_.end();
            for (auto it = pending_.begin(); it != pending_.end(); ++it) {
                if (it->second.dueMs > target)
                    continue;
                if (next == pending_.end() || it->second.dueMs < next->second.dueMs ||
                    (it->second.dueMs == next->second.dueMs && it->second.order < next->second.order)) {
                    next = it;
                }
            }
            if (next == pending_.end()) {
                elapsedMs_ = target;
                return;
            }
            elapsedMs_ = std::max(elapsedMs_, next->second.dueMs);
            if (next->second.interval.count() > 0) {
                fn = next->second.fn;
                next->second.dueMs += next->second.interval.count();
                next->second.order = nextOrder_++;
            } else {
                fn = std::move(next->second.fn);
                pending_.erase(next);
            }
        }
        fn();
    }
}

int ManualClock::pendingCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(pending_.size());
}
