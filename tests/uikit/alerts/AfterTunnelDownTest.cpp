// The one step that quitting, signing out and the start-up disconnect wait
// for: the tunnel down, then the kill switch released.
#include "AfterTunnelDown.h"
#include "AlertFixture.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using Outcome = AfterTunnelDown::Outcome;

namespace {

struct Release {
    int asked = 0;
    std::function<void(bool)> pending;
    AfterTunnelDown::FirewallRelease hook() {
        return [this](std::function<void(bool)> done) {
            ++asked;
            pending = std::move(done);
        };
    }
};

} // namespace

TEST(AfterTunnelDownTest, GoesOnOnlyOnceTheTunnelIsDownAndTheKillSwitchReleased) {
    AlertFixture f;
    f.engine->status = AlertEngine::StatusConnected;
    Release release;
    std::vector<Outcome> outcomes;
    AfterTunnelDown::start(
        f.engine, [&outcomes](Outcome outcome) { outcomes.push_back(outcome); }, f.center, f.clock,
        release.hook());

    f.postState(KeelConnectionState::Disconnecting);
    f.clock.advance(1s);
    EXPECT_EQ(release.asked, 0) << "the tunnel is still up";

    f.postState(KeelConnectionState::Disconnected);
    f.clock.advance(0ms);
    EXPECT_EQ(release.asked, 1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(outcomes.empty()) << "not before the release has answered";

    release.pending(false); // a failed release is logged; the road goes on
    QCoreApplication::processEvents();
    EXPECT_EQ(outcomes, std::vector<Outcome>{Outcome::TunnelDown});

    f.postState(KeelConnectionState::Disconnected);
    f.clock.advance(AfterTunnelDown::DefaultTimeout * 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(outcomes.size(), 1u) << "once";
    EXPECT_EQ(release.asked, 1);
    EXPECT_EQ(f.clock.pendingCount(), 0);
    EXPECT_EQ(f.center.observerCount(QStringLiteral("KeelVPNStateNotification")), 0);
}

TEST(AfterTunnelDownTest, AtTheTimeOutAsksTheSdk) {
    struct Case {
        int status;
        Outcome outcome;
        int releases;
    };
    const Case cases[] = {
        {1, Outcome::TunnelDown, 1},
        {0, Outcome::TunnelDown, 1},
        {AlertEngine::StatusConnected, Outcome::StillUp, 0},
        {AlertEngine::StatusConnecting, Outcome::StillUp, 0},
        {AlertEngine::StatusDisconnecting, Outcome::StillUp, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        AlertFixture f;
        f.engine->status = c.status;
        Release release;
        std::vector<Outcome> outcomes;
        AfterTunnelDown::start(
            f.engine, [&outcomes](Outcome outcome) { outcomes.push_back(outcome); }, f.center, f.clock,
            release.hook());
        f.clock.advance(AfterTunnelDown::DefaultTimeout - 1ms);
        EXPECT_TRUE(outcomes.empty());
        f.clock.advance(1ms);
        if (release.pending)
            release.pending(true);
        QCoreApplication::processEvents();
        EXPECT_EQ(outcomes, std::vector<Outcome>{c.outcome});
        EXPECT_EQ(release.asked, c.releases);
    }
}

TEST(AfterTunnelDownTest, CancelledStepsSayNothing) {
    AlertFixture f;
    bool called = false;
    const auto step = AfterTunnelDown::start(f.engine, [&called](Outcome) { called = true; }, f.center, f.clock);
    step->cancel();
    f.postState(KeelConnectionState::Disconnected);
    f.clock.advance(AfterTunnelDown::DefaultTimeout);
    EXPECT_FALSE(called);
    EXPECT_EQ(f.clock.pendingCount(), 0);
}
