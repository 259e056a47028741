#include "Clock.h"

ScopedTimer::ScopedTimer(Clock& clock) : clock_(clock) {}

ScopedTimer::~ScopedTimer() {
    stop();
}

void ScopedTimer::start(std::chrono::milliseconds delay, std::function<void()> fn) {
    stop();
    alive_ = std::make_shared<bool>(true);
    repeating_ = false;
    std::weak_ptr<bool> token = alive_;
    id_ = clock_.schedule(delay, [this, token, fn = std::move(fn)] {
        const auto alive = token.lock();
        if (!alive || !*alive)
            return;
        // Finished before the callback runs, so the callback may start it again.
        id_ = 0;
        alive_.reset();
        fn();
    });
}

void ScopedTimer::startRepeating(std::chrono::milliseconds interval, std::function<void()> fn) {
    stop();
    alive_ = std::make_shared<bool>(true);
    repeating_ = true;
    std::weak_ptr<bool> token = alive_;
    id_ = clock_.scheduleRepeating(interval, [token, fn = std::move(fn)] {
        const auto alive = token.lock();
        if (!alive || !*alive)
            return;
        fn();
    });
}

void ScopedTimer::stop() {
    if (alive_) {
        *alive_ = false;
        alive_.reset();
    }
    if (id_ != 0) {
        clock_.cancel(id_);
        id_ = 0;
    }
}

bool ScopedTimer::isActive() const {
    return id_ != 0;
}
