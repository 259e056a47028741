// The launch step behind the splash: it follows the window's first paint
// (wherever in the window the paint lands) or, for a window that is never
// painted, the time limit; it runs once, never from within run(), and never
// for a window that is gone.
#include "AfterFirstPaint.h"

#include <ManualClock.h>
#include <WaitUntil.h>

#include <QCoreApplication>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace std::chrono_literals;

// A few turns of the event loop: enough for a shown offscreen window to be
// painted and for the queued step to run.
void turnEventLoop() {
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

class AfterFirstPaintTest : public ::testing::Test {
protected:
    void start() {
        AfterFirstPaint::run(window.get(), 1000ms, [this] { ++runs; }, clock);
    }

    ManualClock clock;
    int runs = 0;
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
};

TEST_F(AfterFirstPaintTest, TheStepFollowsTheFirstPaintOfTheWindowOnce) {
    // The splash's own widgets paint; the window itself may not.
    auto* content = new QLabel(QStringLiteral("HarborlineVPN"), window.get());
    content->setAutoFillBackground(true);
    window->resize(200, 100);
    content->resize(window->size());
    start();
    EXPECT_EQ(runs, 0);
    turnEventLoop();
    EXPECT_EQ(runs, 0) << "a hidden window is not painted";

    window->show();
    ASSERT_TRUE(waitUntil([this] { return runs > 0; }, 10s));
    window->repaint();
    turnEventLoop();
    clock.advance(2s);
    turnEventLoop();
    EXPECT_EQ(runs, 1);
}

TEST_F(AfterFirstPaintTest, AWindowThatIsNeverPaintedGetsTheStepAtTheLimit) {
    start();
    clock.advance(999ms);
    turnEventLoop();
    EXPECT_EQ(runs, 0);
    clock.advance(1ms);
    EXPECT_EQ(runs, 1);

    window->show();
    turnEventLoop();
    EXPECT_EQ(runs, 1) << "a paint after the limit runs the step again";
}

TEST_F(AfterFirstPaintTest, APaintOfAnotherWindowDoesNotCount) {
    QWidget other;
    start();
    other.show();
    turnEventLoop();
    EXPECT_EQ(runs, 0);
}

TEST_F(AfterFirstPaintTest, NothingRunsForAWindowThatIsGone) {
    start();
    window->show();
    window.reset();
    turnEventLoop();
    clock.advance(2s);
    turnEventLoop();
    EXPECT_EQ(runs, 0);
}

} // namespace
