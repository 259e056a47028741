#pragma once

#include "Clock.h"

#include <QEasingCurve>

#include <chrono>
#include <functional>

// A progress that runs from 0 to 1 over a duration, stepped on a Clock about
// sixty times a second and once more exactly at the end. The kit's fades and
// moves run on it, so that a test advances a ManualClock instead of waiting.
//
// Destroying or stopping the animation cancels it: no step and no completion
// follow. The completion runs last, so it may destroy the animation's owner.
class ClockAnimation {
public:
    static constexpr std::chrono::milliseconds FrameInterval{16};

    explicit ClockAnimation(Clock& clock = Clock::defaultClock());
    ~ClockAnimation();
    ClockAnimation(const ClockAnimation&) = delete;
    ClockAnimation& operator=(const ClockAnimation&) = delete;

    // `step` receives the eased progress at every frame and exactly 1.0 at
    // the end; then `done` runs once. A running animation is cancelled first
    // (without its completion). A duration of 0 or less ends at once.
    void start(std::chrono::milliseconds duration, QEasingCurve curve, std::function<void(qreal)> step,
               std::function<void()> done = {});
    void stop();
    bool isRunning() const;

private:
    void finish();

    Clock& m_clock;
    ScopedTimer m_frames;
    ScopedTimer m_end;
    std::int64_t m_startMs = 0;
    std::chrono::milliseconds m_duration{0};
    QEasingCurve m_curve;
    std::function<void(qreal)> m_step;
    std::function<void()> m_done;
    bool m_running = false;
};
