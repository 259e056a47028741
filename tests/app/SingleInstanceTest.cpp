#include "SingleInstance.h"

#include "PrivateSessionBus.h"
#include "WaitUntil.h"
#include "PrivateSessionBusCheck.h"

#include <DBusNames.h>

#include <gtest/gtest.h>

namespace {

const QString kInstanceName = QStringLiteral("com.volix.mac.HarborlineVPN");

class SingleInstanceTest : public ::testing::Test {
public:
    void SetUp() override {
        HV_REQUIRE_PRIVATE_SESSION_BUS(bus);
    }
    PrivateSessionBus bus;
};

TEST_F(SingleInstanceTest, TheFirstStartOwnsTheNameAndASecondOneShowsItsWindow) {
    SingleInstance first(bus.connect(QStringLiteral("first")), kInstanceName);
    int activations = 0;
    QObject::connect(&first, &SingleInstance::activationRequested, [&activations] { ++activations; });
    ASSERT_EQ(first.claim(), SingleInstance::Claim::Primary);
    EXPECT_EQ(first.busName(), kInstanceName);

    // The second start's call blocks until the first answers, so the first
    // answers from a thread of its own bus connection's event loop: run the
    // call from a helper thread.
    QDBusConnection secondBus = bus.connect(QStringLiteral("second"));
    SingleInstance second(secondBus, kInstanceName);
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
        SingleInstance first(bus.connect(QStringLiteral("first")), kInstanceName);
        ASSERT_EQ(first.claim(), SingleInstance::Claim::Primary);
        EXPECT_EQ(DBusNames::hasOwner(other, kInstanceName), true);
    }
    EXPECT_EQ(DBusNames::hasOwner(other, kInstanceName), false);
}

TEST(SingleInstanceWithoutBusTest, RunsWithoutTheCheckWhenThereIsNoSessionBus) {
    SingleInstance instance(QDBusConnection(QStringLiteral("no-such-bus")), kInstanceName);
    EXPECT_EQ(instance.claim(), SingleInstance::Claim::Unavailable);
}

} // namespace
