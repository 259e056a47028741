#include "SerialQueue.h"
#include "Dispatch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

TEST(SerialQueueTest, RunsItemsOneAtATimeInOrderOffTheMainThread) {
    std::vector<int> order;
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};
    std::atomic<bool> onMain{false};
    {
        SerialQueue queue(QStringLiteral("StatusHandler.serial.queue"));
        EXPECT_EQ(queue.label(), QStringLiteral("StatusHandler.serial.queue"));
        std::vector<std::thread> producers;
        for (int p = 0; p < 3; ++p) {
            producers.emplace_back([&, p] {
                for (int i = 0; i < 50; ++i) {
                    queue.async([&, p, i] {
                        if (++inside > 1)
                            overlapped = true;
                        if (Dispatch::isMainThread())
                            onMain = true;
                        order.push_back(p * 1000 + i);
                        --inside;
                    });
                }
            });
        }
        for (auto& producer : producers)
            producer.join();
        queue.sync([] {});
        ASSERT_EQ(order.size(), 150u);
    }
    EXPECT_FALSE(overlapped);
    EXPECT_FALSE(onMain);
    // Items from one producer keep that producer's order.
    for (int p = 0; p < 3; ++p) {
        int last = -1;
        for (int item : order) {
            if (item / 1000 != p)
                continue;
            EXPECT_GT(item % 1000, last);
            last = item % 1000;
        }
    }
}

TEST(SerialQueueTest, SyncReturnsAfterTheItemAndEarlierOnesRan) {
    SerialQueue queue(QStringLiteral("test.sync"));
    std::vector<int> order;
    for (int i = 0; i < 10; ++i)
        queue.async([&order, i] { order.push_back(i); });
    bool current = false;
    queue.sync([&] {
        order.push_back(99);
        current = queue.isCurrent();
    });
    EXPECT_EQ(order.size(), 11u);
    EXPECT_EQ(order.back(), 99);
    EXPECT_TRUE(current);
    EXPECT_FALSE(queue.isCurrent());
}

TEST(SerialQueueTest, DestroyingTheQueueRunsWhatIsQueued) {
    std::atomic<int> ran{0};
    {
        SerialQueue queue(QStringLiteral("test.drain"));
        queue.async([&] {
            ++ran;
            queue.async([&] { ++ran; }); // queued while draining: still runs
        });
        for (int i = 0; i < 20; ++i)
            queue.async([&] { ++ran; });
    }
    EXPECT_EQ(ran, 22);
}

TEST(SerialQueueTest, SyncFromItsOwnThreadRunsInsteadOfDeadlocking) {
    SerialQueue queue(QStringLiteral("test.reentrant"));
    bool inner = false;
    queue.sync([&] { queue.sync([&] { inner = true; }); });
    EXPECT_TRUE(inner);
}

} // namespace
