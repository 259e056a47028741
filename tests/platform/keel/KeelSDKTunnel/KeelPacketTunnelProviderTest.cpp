#include <KeelErrorCode.h>
#include <KeelPacketTunnelProvider.h>
#include <KeelTunnelOptions.h>
#include <ManualClock.h>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

QVariantMap options(qint64 delayMs = 300) {
    return {{KeelTunnelOptions::ServerAddress, QStringLiteral("198.18.0.1")},
            {KeelTunnelOptions::Protocol, QStringLiteral("WireGuard")},
            {KeelTunnelOptions::ConnectDelayMs, delayMs}};
}

// Counts how often a start completion runs and what it got.
struct StartRecord {
    int calls = 0;
    std::optional<KeelError> error;
    KeelPacketTunnelProvider::StartCompletion completion() {
        return [this](std::optional<KeelError> e) {
            ++calls;
            error = std::move(e);
        };
    }
};

class KeelPacketTunnelProviderTest : public ::testing::Test {
protected:
    ManualClock clock;
    KeelPacketTunnelProvider provider{clock};
    StartRecord start;
};

} // namespace

TEST_F(KeelPacketTunnelProviderTest, StartCompletesAfterTheConnectDelay) {
    provider.startTunnel(options(300), start.completion());
    EXPECT_EQ(provider.status(), KeelPacketTunnelProvider::Status::Starting);
    clock.advance(299ms);
    EXPECT_EQ(start.calls, 0);
    clock.advance(1ms);
    EXPECT_EQ(start.calls, 1);
    EXPECT_FALSE(start.error.has_value());
    EXPECT_EQ(provider.status(), KeelPacketTunnelProvider::Status::Running);
    EXPECT_EQ(provider.startOptions().value(KeelTunnelOptions::Protocol).toString(),
              QStringLiteral("WireGuard"));
}

TEST_F(KeelPacketTunnelProviderTest, StartWithoutADelayOptionTakesTheDefault) {
    QVariantMap noDelay = options();
    noDelay.remove(KeelTunnelOptions::ConnectDelayMs);
    provider.startTunnel(noDelay, start.completion());
    clock.advance(1199ms);
    EXPECT_EQ(start.calls, 0);
    clock.advance(1ms);
    EXPECT_EQ(start.calls, 1);
}

TEST_F(KeelPacketTunnelProviderTest, AScriptedStartErrorArrivesAfterTheDelay) {
    QVariantMap failing = options(50);
    failing.insert(KeelTunnelOptions::SimulatedStartError, 5028);
    provider.startTunnel(failing, start.completion());
    clock.advance(50ms);
    ASSERT_EQ(start.calls, 1);
    ASSERT_TRUE(start.error.has_value());
    EXPECT_EQ(start.error->code, 5028);
    EXPECT_EQ(provider.status(), KeelPacketTunnelProvider::Status::Stopped);
}

TEST_F(KeelPacketTunnelProviderTest, RefusesBadStartsAtOnce) {
    struct Case {
        const char* name;
        QString removeKey;
        QVariant protocol;
        int code;
    };
    const Case cases[] = {
        {"no server address", KeelTunnelOptions::ServerAddress, QStringLiteral("WireGuard"),
         KeelErrorCode::InvalidRequest},
        {"unknown protocol", QString(), QStringLiteral("PPTP"), KeelErrorCode::InvalidRequest},
        {"no protocol", KeelTunnelOptions::Protocol, QVariant(), KeelErrorCode::InvalidRequest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeelPacketTunnelProvider fresh(clock);
        QVariantMap bad = options();
        if (c.protocol.isValid())
            bad.insert(KeelTunnelOptions::Protocol, c.protocol);
        if (!c.removeKey.isEmpty())
            bad.remove(c.removeKey);
        StartRecord record;
        fresh.startTunnel(bad, record.completion());
        ASSERT_EQ(record.calls, 1);
        ASSERT_TRUE(record.error.has_value());
        EXPECT_EQ(record.error->code, c.code);
        EXPECT_EQ(fresh.status(), KeelPacketTunnelProvider::Status::Stopped);
    }
}

TEST_F(KeelPacketTunnelProviderTest, ASecondStartIsRefusedWithoutDisturbingTheFirst) {
    provider.startTunnel(options(100), start.completion());
    StartRecord second;
    provider.startTunnel(options(100), second.completion());
    ASSERT_EQ(second.calls, 1);
    EXPECT_EQ(second.error->code, KeelErrorCode::TunnelAlreadyStarted);
    clock.advance(100ms);
    EXPECT_EQ(start.calls, 1);
    EXPECT_FALSE(start.error.has_value());
}

TEST_F(KeelPacketTunnelProviderTest, StopDuringStartAnswersTheStartOnceWithAborted) {
    provider.startTunnel(options(300), start.completion());
    int stops = 0;
    provider.stopTunnel(KeelStopReason::UserCancelled, [&]() { ++stops; });
    EXPECT_EQ(stops, 1);
    ASSERT_EQ(start.calls, 1);
    EXPECT_EQ(start.error->code, KeelErrorCode::DialAborted);
    clock.advance(1s);
    EXPECT_EQ(start.calls, 1);
    EXPECT_EQ(provider.status(), KeelPacketTunnelProvider::Status::Stopped);
}

TEST_F(KeelPacketTunnelProviderTest, CancelByTheProviderEndsARunningTunnelThroughTheHost) {
    std::vector<std::optional<KeelError>> cancels;
    provider.setCancelHandler([&](std::optional<KeelError> error) { cancels.push_back(error); });
    provider.startTunnel(options(10), start.completion());
    clock.advance(10ms);
    provider.cancelTunnelWithError(KeelError::make(5031, QStringLiteral("lost")));
    ASSERT_EQ(cancels.size(), 1U);
    EXPECT_EQ(cancels[0]->code, 5031);
    EXPECT_EQ(provider.status(), KeelPacketTunnelProvider::Status::Stopped);
    provider.cancelTunnelWithError(std::nullopt); // nothing left to cancel
    EXPECT_EQ(cancels.size(), 1U);
}

TEST_F(KeelPacketTunnelProviderTest, CancelDuringStartIsTheStartsAnswer) {
    int cancels = 0;
    provider.setCancelHandler([&](std::optional<KeelError>) { ++cancels; });
    provider.startTunnel(options(300), start.completion());
    provider.cancelTunnelWithError(KeelError::make(5001, QStringLiteral("no server")));
    ASSERT_EQ(start.calls, 1);
    EXPECT_EQ(start.error->code, 5001);
    EXPECT_EQ(cancels, 0);
    clock.advance(1s);
    EXPECT_EQ(start.calls, 1);
}
