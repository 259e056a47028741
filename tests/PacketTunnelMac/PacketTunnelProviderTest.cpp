#include "PacketTunnelProvider.h"

#include <KeelErrorCode.h>
#include <KeelTunnelOptions.h>
#include <ManualClock.h>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

namespace {

using namespace std::chrono_literals;

QVariantMap wireGuardOptions() {
    return {
        {KeelTunnelOptions::ServerAddress, QStringLiteral("198.18.0.10")},
        {KeelTunnelOptions::Protocol, QStringLiteral("WireGuard")},
        {KeelTunnelOptions::ConnectDelayMs, 100},
    };
}

class PacketTunnelProviderTest : public ::testing::Test {
protected:
    // Starts with `options`; the outcome lands in `startOutcome`.
    void start(const QVariantMap& options) {
        provider.startTunnel(options, [this](std::optional<KeelError> error) {
            ++startCompletions;
            startOutcome = error;
        });
    }

    ManualClock clock;
    PacketTunnelProvider provider{clock};
    int startCompletions = 0;
    std::optional<KeelError> startOutcome;
};

TEST_F(PacketTunnelProviderTest, StartIsTheSdksStart) {
    start(wireGuardOptions());
    EXPECT_EQ(provider.status(), KeelPacketTunnelProvider::Status::Starting);
    EXPECT_EQ(provider.startOptions(), wireGuardOptions());
    EXPECT_EQ(startCompletions, 0);

    clock.advance(100ms);
    EXPECT_EQ(startCompletions, 1);
    EXPECT_FALSE(startOutcome.has_value());
    EXPECT_EQ(provider.status(), KeelPacketTunnelProvider::Status::Running);
}

TEST_F(PacketTunnelProviderTest, StartErrorsPassThrough) {
    QVariantMap failing = wireGuardOptions();
    failing.insert(KeelTunnelOptions::SimulatedStartError, 5001);
    start(failing);
    clock.advance(100ms);
    ASSERT_EQ(startCompletions, 1);
    ASSERT_TRUE(startOutcome.has_value());
    EXPECT_EQ(startOutcome->code, 5001);

    QVariantMap noAddress = wireGuardOptions();
    noAddress.remove(KeelTunnelOptions::ServerAddress);
    start(noAddress);
    ASSERT_EQ(startCompletions, 2) << "refused at once";
    ASSERT_TRUE(startOutcome.has_value());
    EXPECT_EQ(startOutcome->code, KeelErrorCode::InvalidRequest);
}

// A stop used to complete without stopping, leaving the tunnel up.
TEST_F(PacketTunnelProviderTest, StopTakesTheTunnelDownThenCompletes) {
    for (const KeelStopReason reason :
         {KeelStopReason::None, KeelStopReason::UserInitiated, KeelStopReason::UserCancelled,
          KeelStopReason::ProviderFailed, KeelStopReason::ConnectionFailed, KeelStopReason::Superseded}) {
        start(wireGuardOptions());
        clock.advance(100ms);
        ASSERT_EQ(provider.status(), KeelPacketTunnelProvider::Status::Running);

        std::optional<KeelPacketTunnelProvider::Status> statusAtCompletion;
        int stops = 0;
        provider.stopTunnel(reason, [&] {
            ++stops;
            statusAtCompletion = provider.status();
        });
        EXPECT_EQ(stops, 1) << "completes at once, reason " << static_cast<int>(reason);
        EXPECT_EQ(statusAtCompletion, KeelPacketTunnelProvider::Status::Stopped);
    }
}

TEST_F(PacketTunnelProviderTest, StopDuringStartAbortsTheStart) {
    start(wireGuardOptions());
    int stops = 0;
    provider.stopTunnel(KeelStopReason::UserCancelled, [&] { ++stops; });
    EXPECT_EQ(stops, 1);
    ASSERT_EQ(startCompletions, 1);
    ASSERT_TRUE(startOutcome.has_value());
    EXPECT_EQ(startOutcome->code, KeelErrorCode::DialAborted);

    clock.advance(1s);
    EXPECT_EQ(startCompletions, 1) << "the start is answered once";
    EXPECT_EQ(provider.status(), KeelPacketTunnelProvider::Status::Stopped);
    provider.stopTunnel(KeelStopReason::None, nullptr); // no completion to call: no crash
}

TEST_F(PacketTunnelProviderTest, AppMessagesAreEchoed) {
    for (const QByteArray& message : {QByteArray("status?"), QByteArray(),
                                      QByteArray("\x00\xff\x01binary", 9), QByteArray(64 * 1024, 'x')}) {
        std::optional<QByteArray> answer;
        int answers = 0;
        provider.handleAppMessage(message, [&](std::optional<QByteArray> data) {
            ++answers;
            answer = data;
        });
        EXPECT_EQ(answers, 1);
        ASSERT_TRUE(answer.has_value()) << "an empty message is answered with empty data, not none";
        EXPECT_EQ(*answer, message);
    }
    provider.handleAppMessage(QByteArray("no answer expected"), nullptr);
}

TEST_F(PacketTunnelProviderTest, SleepCompletesAtOnceAndWakeChangesNothing) {
    start(wireGuardOptions());
    clock.advance(100ms);
    int sleeps = 0;
    provider.sleep([&] { ++sleeps; });
    EXPECT_EQ(sleeps, 1);
    provider.sleep(nullptr);
    provider.wake();
    EXPECT_EQ(provider.status(), KeelPacketTunnelProvider::Status::Running);
    EXPECT_EQ(clock.pendingCount(), 0);
}

} // namespace
