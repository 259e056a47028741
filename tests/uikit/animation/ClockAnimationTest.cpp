#include "ClockAnimation.h"
#include "ManualClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace std::chrono_literals;

namespace {

struct Recorder {
    std::vector<qreal> steps;
    int completions = 0;

    std::function<void(qreal)> step() {
        return [this](qreal p) { steps.push_back(p); };
    }
    std::function<void()> done() {
        return [this] { ++completions; };
    }
};

} // namespace

TEST(ClockAnimationTest, StepsRiseToExactlyOneAtTheDurationAndCompleteOnce) {
    ManualClock clock;
    ClockAnimation animation(clock);
    Recorder recorder;
    animation.start(250ms, QEasingCurve(QEasingCurve::Linear), recorder.step(), recorder.done());

    ASSERT_FALSE(recorder.steps.empty());
    EXPECT_DOUBLE_EQ(recorder.steps.front(), 0.0);
    clock.advance(249ms);
    EXPECT_EQ(recorder.completions, 0);
    EXPECT_TRUE(animation.isRunning());
    EXPECT_LT(recorder.steps.back(), 1.0);

    clock.advance(1ms);
    EXPECT_EQ(recorder.completions, 1);
    EXPECT_DOUBLE_EQ(recorder.steps.back(), 1.0);
    EXPECT_FALSE(animation.isRunning());
    EXPECT_TRUE(std::is_sorted(recorder.steps.begin(), recorder.steps.end()));

    clock.advance(1s);
    EXPECT_EQ(recorder.completions, 1);
    EXPECT_EQ(clock.pendingCount(), 0);
}

TEST(ClockAnimationTest, TheCurveShapesTheSteps) {
    ManualClock clock;
    ClockAnimation animation(clock);
    std::vector<qreal> steps;
    animation.start(100ms, QEasingCurve(QEasingCurve::OutQuad), [&](qreal p) { steps.push_back(p); });
    clock.advance(48ms);
    // Ease-out runs ahead of the time: at about half the time, about three quarters of the way.
    EXPECT_NEAR(steps.back(), QEasingCurve(QEasingCurve::OutQuad).valueForProgress(0.48), 1e-9);
    EXPECT_GT(steps.back(), 0.48);
}

TEST(ClockAnimationTest, StoppingOrRestartingDropsTheOpenCompletion) {
    ManualClock clock;
    ClockAnimation animation(clock);
    Recorder first;
    animation.start(100ms, QEasingCurve(), first.step(), first.done());
    clock.advance(50ms);
    Recorder second;
    animation.start(100ms, QEasingCurve(), second.step(), second.done());
    const std::size_t firstSteps = first.steps.size();
    clock.advance(100ms);
    EXPECT_EQ(first.completions, 0);
    EXPECT_EQ(first.steps.size(), firstSteps);
    EXPECT_EQ(second.completions, 1);

    Recorder stopped;
    animation.start(100ms, QEasingCurve(), stopped.step(), stopped.done());
    animation.stop();
    clock.advance(200ms);
    EXPECT_EQ(stopped.completions, 0);
    EXPECT_EQ(clock.pendingCount(), 0);
}

TEST(ClockAnimationTest, AZeroDurationEndsAtOnce) {
    ManualClock clock;
    ClockAnimation animation(clock);
    Recorder recorder;
    animation.start(0ms, QEasingCurve(), recorder.step(), recorder.done());
    EXPECT_EQ(recorder.completions, 1);
    EXPECT_DOUBLE_EQ(recorder.steps.back(), 1.0);
    EXPECT_FALSE(animation.isRunning());
}

// The completion of a fade commonly deletes the faded widget, and the
// animation with it.
TEST(ClockAnimationTest, TheCompletionMayDestroyTheAnimation) {
    ManualClock clock;
    auto animation = std::make_unique<ClockAnimation>(clock);
    bool done = false;
    animation->start(50ms, QEasingCurve(), {}, [&] {
        animation.reset();
        done = true;
    });
    clock.advance(50ms);
    EXPECT_TRUE(done);
    EXPECT_EQ(animation, nullptr);
    clock.advance(100ms);
}

TEST(ClockAnimationTest, DestroyingARunningAnimationCancelsIt) {
    ManualClock clock;
    Recorder recorder;
    {
        ClockAnimation animation(clock);
        animation.start(100ms, QEasingCurve(), recorder.step(), recorder.done());
    }
    const std::size_t steps = recorder.steps.size();
    clock.advance(200ms);
    EXPECT_EQ(recorder.completions, 0);
    EXPECT_EQ(recorder.steps.size(), steps);
}
