#include "SingleInstance.h"

#include "PrivateSessionBus.h"
#include "WaitUntil.h"

#include <DBusNames.h>

#include <gtest/gtest.h>

namespace {

const QString kAppId = QStringLiteral("com.volix.mac.HarborlineVPN");

class SingleInstanceTest : public ::testing::Test {
public:
    void SetUp() override {
        if (!bus.isRunning()) {
            GTEST_SKIP() << "dbus-daemon is not available";
        }
    }
    PrivateSessionBus bus;
};

TEST_F(SingleInstanceTest, TheFirstStartOwnsTheNameAndASecondOneShowsItsWindow) {
    SingleInstance first(bus.connect(QStringLiteral("first")), kAppId);
    int activations = 0;
    QObject::connect(&first, &SingleInstance::activationRequested, [&activations] { ++activations; });
    ASSERT_EQ(first.claim(), SingleInstance::Claim::Primary);
    EXPECT_EQ(first.busName(), kAppId);

    // The second start's call blocks until the first answers, so the first
    // answers from a thread of its own bus connection's event loop: run the
    // call from a helper thread.
    QDBusConnection secondBus = bus.connect(QStringLiteral("second"));
    SingleInstance second(secondBus, kAppId);
    std::optional<SingleInstance::Claim> claim;
    std::thread caller([&] { claim = second.claim(); });
    EXPECT_TRUE(waitUntil([&] { return activations == 1; }));
    caller.join();
    EXPECT_EQ(claim, SingleInstance::Claim::AlreadyRunning);
    EXPECT_FALSE(second.ownsName());
    EXPECT_TRUE(first.ownsName());
}

TEST_F(SingleInstanceTest, TheNameIsFreeAgainWhenTheFirstEnds) {
    QDBusConnection other = bus.connect(QStringLiteral("observer"));
    {
        SingleInstance first(bus.connect(QStringLiteral("first")), kAppId);
        ASSERT_EQ(first.claim(), SingleInstance::Claim::Primary);
        EXPECT_EQ(DBusNames::hasOwner(other, kAppId), true);
    }
    EXPECT_EQ(DBusNames::hasOwner(other, kAppId), false);
}

TEST(SingleInstanceWithoutBusTest, RunsWithoutTheCheckWhenThereIsNoSessionBus) {
    SingleInstance instance(QDBusConnection(QStringLiteral("no-such-bus")), kAppId);
    EXPECT_EQ(instance.claim(), SingleInstance::Claim::Unavailable);
}

} // namespace
