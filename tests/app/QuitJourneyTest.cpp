// Quitting the running application while the VPN is up, and a second start.
#include "AppJourney.h"
#include "WaitUntil.h"
#include "PrivateSessionBusCheck.h"

#include <KeelVPNStatus.h>
#include <L10n.h>
#include <SingleInstance.h>

#include <QShortcut>

#include <thread>

namespace {

class QuitJourneyTest : public AppJourney {
public:
    void SetUp() override {
        HV_REQUIRE_PRIVATE_SESSION_BUS(bus);
        signIn();
        ASSERT_TRUE(start());
        advance(std::chrono::seconds(1));
        connectTo(QStringLiteral("DE"), QStringLiteral("Germany"));
        advance(std::chrono::seconds(10));
        ASSERT_EQ(vpnStatus(), KeelVPNStatus::Connected);
        alerts->shown.clear();
    }

    void pressQuit() {
        // The window's Ctrl+Q, as the key press would fire it.
        QWidget* window = app->mainWindow();
        ASSERT_NE(window, nullptr);
        QShortcut* quit = nullptr;
        for (QShortcut* shortcut : window->findChildren<QShortcut*>()) {
            if (shortcut->key() == QKeySequence(QKeySequence::Quit)) {
                quit = shortcut;
            }
        }
        ASSERT_NE(quit, nullptr);
        Q_EMIT quit->activated();
        run();
    }
};

TEST_F(QuitJourneyTest, NoKeepsTheTunnelAndYesQuitsOnlyOnceItIsDownAndReleased) {
    pressQuit();
    ASSERT_EQ(alerts->shown.size(), 1u);
    EXPECT_EQ(alerts->last().title, L10n::text("app.quit"));

    alerts->last().respond(AlertDescription::SecondButton);
    advance(std::chrono::seconds(5));
    EXPECT_EQ(vpnStatus(), KeelVPNStatus::Connected);
    EXPECT_EQ(exits, 0);

    pressQuit();
    ASSERT_EQ(alerts->shown.size(), 2u);
    helper->requests.clear();
    alerts->last().respond(AlertDescription::FirstButton);
    EXPECT_EQ(exits, 0) << "quit before the tunnel was down";
    advance(std::chrono::seconds(10));
    EXPECT_EQ(vpnStatus(), KeelVPNStatus::Disconnected);
    // The kill switch was asked about and released before the end.
    EXPECT_TRUE(helper->commands().contains(QStringLiteral("isAnyFirewallEnabled")))
        << helper->commands().join(u' ').toStdString();
    EXPECT_EQ(exits, 1);
}

TEST_F(QuitJourneyTest, ClosingTheWindowHidesItAndQuitsNothing) {
    app->mainWindow()->close();
    run();
    EXPECT_FALSE(app->mainWindow()->isVisible());
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(vpnStatus(), KeelVPNStatus::Connected);
}

TEST_F(QuitJourneyTest, ASecondStartShowsTheRunningWindowAndEnds) {
    app->mainWindow()->hide();
    QDBusConnection secondBus = bus.connect(QStringLiteral("second"));
    std::optional<SingleInstance::Claim> claim;
    std::thread second([&] {
        SingleInstance instance(secondBus, QString::fromLatin1(AppId));
        claim = instance.claim();
    });
    EXPECT_TRUE(waitUntil([this] { return app->mainWindow()->isVisible(); }));
    second.join();
    EXPECT_EQ(claim, SingleInstance::Claim::AlreadyRunning);
}

} // namespace
