// Connecting elsewhere waits until the running tunnel is down, so the new
// dial never lands on the old tunnel.
#include "ConnectAfterDisconnect.h"
#include "AlertFixture.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

KeelConnectRequest request() {
    KeelConnectRequest request;
    request.server = AlertFixture::server("Germany");
    return request;
}

int connects(const AlertFixture& f) {
    return static_cast<int>(f.log->filter(QStringLiteral("engine connect")).size());
}

} // namespace

TEST(ConnectAfterDisconnectTest, WaitsForTheTunnelToGoDownWhateverTheTimePassed) {
    AlertFixture f;
    f.engine->status = AlertEngine::StatusConnected;
    ConnectAfterDisconnect::start(f.engine, request(), f.center, f.clock);

    f.clock.advance(1s);
    f.postState(KeelConnectionState::Connected);
    f.postState(KeelConnectionState::Disconnecting);
    f.clock.advance(1s);
    EXPECT_EQ(connects(f), 0) << "the old fixed one-second wait connected over a live tunnel";

    f.postState(KeelConnectionState::Disconnected);
    EXPECT_EQ(connects(f), 0) << "not inside the state's delivery";
    f.clock.advance(0ms);
    EXPECT_EQ(connects(f), 1);

    f.postState(KeelConnectionState::Disconnected);
    f.clock.advance(ConnectAfterDisconnect::DefaultTimeout * 2);
    EXPECT_EQ(connects(f), 1) << "connects once";
    EXPECT_EQ(f.clock.pendingCount(), 0);
    EXPECT_EQ(f.center.observerCount(QStringLiteral("KeelVPNStateNotification")), 0);
}

TEST(ConnectAfterDisconnectTest, AFailedDialAlsoLeavesNoTunnel) {
    AlertFixture f;
    ConnectAfterDisconnect::start(f.engine, request(), f.center, f.clock);
    f.postState(KeelConnectionState::UnableToConnect);
    f.clock.advance(0ms);
    EXPECT_EQ(connects(f), 1);
}

TEST(ConnectAfterDisconnectTest, AtTheTimeOutConnectsOnlyWhenTheSdkReportsTheTunnelDown) {
    struct Case {
        int status;
        int connects;
    };
    const Case cases[] = {
        {1, 1}, // disconnected, the state notification was missed
        {0, 1}, // invalid: no tunnel
        {AlertEngine::StatusConnected, 0},
        {AlertEngine::StatusConnecting, 0},
        {AlertEngine::StatusDisconnecting, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        AlertFixture f;
        f.engine->status = c.status;
        ConnectAfterDisconnect::start(f.engine, request(), f.center, f.clock, 5s);
        f.clock.advance(4999ms);
        EXPECT_EQ(connects(f), 0);
        f.clock.advance(1ms);
        EXPECT_EQ(connects(f), c.connects);
        f.postState(KeelConnectionState::Disconnected);
        f.clock.advance(1s);
        EXPECT_EQ(connects(f), c.connects) << "nothing after the time-out";
        EXPECT_EQ(f.center.observerCount(QStringLiteral("KeelVPNStateNotification")), 0);
    }
}
