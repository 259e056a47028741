#pragma once

#include <Clock.h>
#include <ManualClock.h>

#include <QElapsedTimer>

// The SDK's time (the manual clock, which a journey moves on) with the
// system's timers, so that the dashboard's animations draw in real time and
// its connected-time clock reads the SDK's time; with `runOn` the wall clock
// also runs on in real time from there, as a person watching sees it.
class SdkTimeRealTimers : public Clock {
public:
    enum class WallClock { SdkOnly, RunsOn };

    explicit SdkTimeRealTimers(ManualClock& sdk, WallClock wall = WallClock::SdkOnly)
        : m_sdk(sdk), m_wall(wall) {
        m_elapsed.start();
    }
    QDateTime now() const override {
        return m_wall == WallClock::RunsOn ? m_sdk.now().addMSecs(m_elapsed.elapsed()) : m_sdk.now();
    }
    std::int64_t monotonicMs() const override { return m_real.monotonicMs(); }
    TimerId schedule(std::chrono::milliseconds delay, std::function<void()> fn) override {
        return m_real.schedule(delay, std::move(fn));
    }
    TimerId scheduleRepeating(std::chrono::milliseconds interval, std::function<void()> fn) override {
        return m_real.scheduleRepeating(interval, std::move(fn));
    }
    void cancel(TimerId id) override { m_real.cancel(id); }

private:
    ManualClock& m_sdk;
    WallClock m_wall;
    QElapsedTimer m_elapsed;
    Clock& m_real = Clock::defaultClock();
};
