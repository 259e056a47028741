#include "ManualClock.h"
#include "Dispatch.h"

#include <gtest/gtest.h>

#include <vector>

using namespace std::chrono_literals;

namespace {

class ManualClockTest : public ::testing::Test {
protected:
    ManualClock clock_;
    std::vector<std::pair<QString, std::int64_t>> fired_; // label, time it ran

    std::function<void()> note(const QString& label) {
        return [this, label] { fired_.emplace_back(label, clock_.monotonicMs()); };
    }
    std::vector<std::pair<QString, std::int64_t>>
    firedList(std::initializer_list<std::pair<const char*, std::int64_t>> l) {
        std::vector<std::pair<QString, std::int64_t>> out;
        for (const auto& [label, at] : l)
            out.emplace_back(QString::fromUtf8(label), at);
        return out;
    }
};

TEST_F(ManualClockTest, TimersRunByDueTimeThenSchedulingOrder) {
    clock_.schedule(30ms, note(QStringLiteral("c")));
    clock_.schedule(10ms, note(QStringLiteral("a1")));
    clock_.schedule(10ms, note(QStringLiteral("a2")));
    clock_.schedule(0ms, note(QStringLiteral("now")));
    clock_.schedule(-5ms, note(QStringLiteral("negative")));
    clock_.schedule(31ms, note(QStringLiteral("later")));
    EXPECT_TRUE(fired_.empty()); // nothing runs before advance()

    clock_.advance(30ms);
    EXPECT_EQ(fired_, firedList({{"now", 0}, {"negative", 0}, {"a1", 10}, {"a2", 10}, {"c", 30}}));
    EXPECT_EQ(clock_.monotonicMs(), 30);
    EXPECT_EQ(clock_.now(), QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC).addMSecs(30));
    EXPECT_EQ(clock_.pendingCount(), 1);
}

TEST_F(ManualClockTest, RepeatingTimersRunEveryIntervalUntilCancelled) {
    const auto id = clock_.scheduleRepeating(10ms, note(QStringLiteral("tick")));
    clock_.schedule(25ms, note(QStringLiteral("once")));
    clock_.advance(35ms);
    EXPECT_EQ(fired_, firedList({{"tick", 10}, {"tick", 20}, {"once", 25}, {"tick", 30}}));
    clock_.cancel(id);
    clock_.advance(100ms);
    EXPECT_EQ(fired_.size(), 4u);
    EXPECT_EQ(clock_.pendingCount(), 0);
}

TEST_F(ManualClockTest, CancelledTimersDoNotRun) {
    struct Case {
        const char* name;
        bool cancelFromAnotherTimer;
    };
    for (const Case c :
         {Case{"cancelled before advance", false}, Case{"cancelled by an earlier timer", true}}) {
        SCOPED_TRACE(c.name);
        fired_.clear();
        const auto victim = clock_.schedule(20ms, note(QStringLiteral("victim")));
        if (c.cancelFromAnotherTimer) {
            clock_.schedule(10ms, [&] { clock_.cancel(victim); });
        } else {
            clock_.cancel(victim);
        }
        clock_.cancel(victim); // twice is harmless
        clock_.cancel(999999); // unknown ids are ignored
        clock_.advance(50ms);
        EXPECT_TRUE(fired_.empty());
    }
}

TEST_F(ManualClockTest, RepeatingTimerMayCancelItself) {
    Clock::TimerId id = 0;
    int runs = 0;
    id = clock_.scheduleRepeating(5ms, [&] {
        if (++runs == 3)
            clock_.cancel(id);
    });
    clock_.advance(100ms);
    EXPECT_EQ(runs, 3);
}

TEST_F(ManualClockTest, TimersScheduledByTimersRunInTheSameAdvanceWhenDue) {
    clock_.schedule(10ms, [&] {
        note(QStringLiteral("outer"))();
        clock_.schedule(5ms, note(QStringLiteral("inside")));
        clock_.schedule(0ms, note(QStringLiteral("immediately")));
        clock_.schedule(20ms, note(QStringLiteral("beyond")));
    });
    clock_.advance(20ms);
    EXPECT_EQ(fired_, firedList({{"outer", 10}, {"immediately", 10}, {"inside", 15}}));
    clock_.advance(10ms);
    EXPECT_EQ(fired_.back(), std::make_pair(QStringLiteral("beyond"), std::int64_t{30}));
}

TEST_F(ManualClockTest, ScopedTimerCancelsWhenStoppedRestartedOrDestroyed) {
    int fired = 0;
    {
        ScopedTimer timer(clock_);
        timer.start(10ms, [&] { fired += 100; });
        timer.start(10ms, [&] { fired += 1; }); // restart replaces the first
        EXPECT_TRUE(timer.isActive());
        clock_.advance(10ms);
        EXPECT_EQ(fired, 1);
        EXPECT_FALSE(timer.isActive());

        timer.startRepeating(5ms, [&] { fired += 10; });
        clock_.advance(10ms);
        EXPECT_EQ(fired, 21);
        timer.stop();
        clock_.advance(10ms);
        EXPECT_EQ(fired, 21);

        timer.start(10ms, [&] { fired += 1000; });
    }
    clock_.advance(100ms);
    EXPECT_EQ(fired, 21);
    EXPECT_EQ(clock_.pendingCount(), 0);
}

TEST_F(ManualClockTest, ScopedTimerMayRestartFromItsOwnCallback) {
    ScopedTimer timer(clock_);
    int runs = 0;
    std::function<void()> again = [&] {
        if (++runs < 3)
            timer.start(10ms, again);
    };
    timer.start(10ms, again);
    clock_.advance(100ms);
    EXPECT_EQ(runs, 3);
    EXPECT_FALSE(timer.isActive());
}

TEST_F(ManualClockTest, MainAsyncAfterRunsOnTheMainThreadWhenTheClockSaysSo) {
    bool ran = false;
    Dispatch::mainAsyncAfter(
        50ms, [&] { ran = Dispatch::isMainThread(); }, clock_);
    clock_.advance(49ms);
    EXPECT_FALSE(ran);
    clock_.advance(1ms);
    EXPECT_TRUE(ran);
}

TEST(DefaultClock, InstalledClockReplacesTheSystemClockUntilRemoved) {
    Clock& system = Clock::defaultClock();
    auto manual = std::make_shared<ManualClock>();
    Clock::setDefaultClock(manual);
    EXPECT_EQ(&Clock::defaultClock(), manual.get());
    Clock::setDefaultClock(nullptr);
    EXPECT_EQ(&Clock::defaultClock(), &system);
}

} // namespace
