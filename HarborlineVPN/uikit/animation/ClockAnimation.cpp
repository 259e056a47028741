#include "ClockAnimation.h"

#include <algorithm>
#include <utility>

ClockAnimation::ClockAnimation(Clock& clock) : m_clock(clock), m_frames(clock), m_end(clock) {}

ClockAnimation::~ClockAnimation() {
    stop();
}

void ClockAnimation::start(std::chrono::milliseconds duration, QEasingCurve curve,
                           std::function<void(qreal)> step, std::function<void()> done) {
    stop();
    m_startMs = m_clock.monotonicMs();
    m_duration = duration;
    m_curve = std::move(curve);
    m_step = std::move(step);
    m_done = std::move(done);
    m_running = true;
    if (m_step)
        m_step(m_curve.valueForProgress(0.0));
    if (duration.count() <= 0) {
        finish();
        return;
    }
    m_frames.startRepeating(FrameInterval, [this] {
        const qreal elapsed = qreal(m_clock.monotonicMs() - m_startMs);
        const qreal progress = std::clamp(elapsed / qreal(m_duration.count()), 0.0, 1.0);
        if (progress < 1.0 && m_step)
            m_step(m_curve.valueForProgress(progress));
    });
    m_end.start(duration, [this] { finish(); });
}

void ClockAnimation::stop() {
    m_frames.stop();
    m_end.stop();
    m_running = false;
    m_step = nullptr;
    m_done = nullptr;
}

bool ClockAnimation::isRunning() const {
    return m_running;
}

void ClockAnimation::finish() {
    m_frames.stop();
    m_end.stop();
    m_running = false;
    auto step = std::exchange(m_step, nullptr);
    auto done = std::exchange(m_done, nullptr);
    if (step)
        step(1.0);
    if (done)
        done();
}
