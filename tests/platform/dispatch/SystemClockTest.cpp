#include "SystemClock.h"
#include "Dispatch.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Turns the main event loop until `done` holds or the deadline passes.
bool runLoopUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms) {
    QDeadlineTimer deadline(limit);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

TEST(SystemClockTest, TimerScheduledFromAnotherThreadFiresOnTheMainThread) {
    SystemClock clock;
    std::atomic<bool> fired{false};
    std::atomic<bool> onMain{false};
    std::thread worker([&] {
        clock.schedule(1ms, [&] {
            onMain = Dispatch::isMainThread();
            fired = true;
        });
    });
    worker.join();
    ASSERT_TRUE(runLoopUntil([&] { return fired.load(); }));
    EXPECT_TRUE(onMain);
}

TEST(SystemClockTest, CancelledTimersDoNotFire) {
    struct Case {
        const char* name;
        bool fromWorker;
    };
    for (const Case c :
         {Case{"cancelled on the main thread", false}, Case{"cancelled from a worker", true}}) {
        SCOPED_TRACE(c.name);
        SystemClock clock;
        bool cancelledRan = false;
        bool sentinelRan = false;
        const auto id = clock.schedule(0ms, [&] { cancelledRan = true; });
        if (c.fromWorker) {
            std::thread([&] { clock.cancel(id); }).join();
        } else {
            clock.cancel(id);
        }
        clock.schedule(20ms, [&] { sentinelRan = true; });
        ASSERT_TRUE(runLoopUntil([&] { return sentinelRan; }));
        EXPECT_FALSE(cancelledRan);
    }
}

TEST(SystemClockTest, RepeatingTimerFiresUntilItCancelsItself) {
    SystemClock clock;
    int runs = 0;
    Clock::TimerId id = 0;
    bool later = false;
    id = clock.scheduleRepeating(1ms, [&] {
        if (++runs == 3)
            clock.cancel(id);
    });
    ASSERT_TRUE(runLoopUntil([&] { return runs >= 3; }));
    clock.schedule(20ms, [&] { later = true; });
    ASSERT_TRUE(runLoopUntil([&] { return later; }));
    EXPECT_EQ(runs, 3);
}

TEST(SystemClockTest, TimeMovesForward) {
    SystemClock clock;
    const auto start = clock.monotonicMs();
    bool fired = false;
    clock.schedule(15ms, [&] { fired = true; });
    ASSERT_TRUE(runLoopUntil([&] { return fired; }));
    EXPECT_GE(clock.monotonicMs() - start, 15);
    EXPECT_LE(std::abs(clock.now().msecsTo(QDateTime::currentDateTime())), 1000);
}

TEST(MainQueueTest, WorkQueuedFromAWorkerRunsOnTheMainThreadInOrder) {
    std::vector<int> order;
    std::atomic<int> offMain{0};
    std::thread worker([&] {
        for (int i = 0; i < 5; ++i) {
            Dispatch::mainAsync([&order, &offMain, i] {
                if (!Dispatch::isMainThread())
                    ++offMain;
                order.push_back(i);
            });
        }
    });
    worker.join();
    ASSERT_TRUE(runLoopUntil([&] { return order.size() == 5; }));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(offMain, 0);
}

TEST(MainQueueTest, MainAsyncFromTheMainThreadRunsOnALaterTurn) {
    bool ran = false;
    Dispatch::mainAsync([&] { ran = true; });
    EXPECT_FALSE(ran);
    ASSERT_TRUE(runLoopUntil([&] { return ran; }));
}

TEST(MainQueueTest, MainSyncWaitsForTheMainThread) {
    EXPECT_TRUE(Dispatch::isMainThread());
    int value = 0;
    Dispatch::mainSync([&] { value = 1; }); // at once on the main thread
    EXPECT_EQ(value, 1);

    std::atomic<bool> workerDone{false};
    std::atomic<bool> sawValue{false};
    std::atomic<bool> ranOnMain{false};
    std::thread worker([&] {
        EXPECT_FALSE(Dispatch::isMainThread());
        Dispatch::mainSync([&] {
            ranOnMain = Dispatch::isMainThread();
            value = 2;
        });
        sawValue = value == 2;
        workerDone = true;
    });
    ASSERT_TRUE(runLoopUntil([&] { return workerDone.load(); }));
    worker.join();
    EXPECT_TRUE(ranOnMain);
    EXPECT_TRUE(sawValue);
}

} // namespace
