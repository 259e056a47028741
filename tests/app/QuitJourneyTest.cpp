// Quitting the running application while the VPN is up, the program's own
// exit beside another window, and a second start.
#include "AppJourney.h"
#include "WaitUntil.h"
#include "PrivateSessionBusCheck.h"

#include <KeelVPNStatus.h>
#include <L10n.h>
#include <SingleInstance.h>

#include <QApplication>
#include <QShortcut>
#include <QTimer>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

// The window's Ctrl+Q, as the key press would fire it.
void pressCtrlQ(QWidget* window) {
    ASSERT_NE(window, nullptr);
    QShortcut* quit = nullptr;
    for (QShortcut* shortcut : window->findChildren<QShortcut*>()) {
        if (shortcut->key() == QKeySequence(QKeySequence::Quit)) {
            quit = shortcut;
        }
    }
    ASSERT_NE(quit, nullptr);
    Q_EMIT quit->activated();
}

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
        pressCtrlQ(app->mainWindow());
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

// Whether Qt walks `later` after `earlier` when a quit closes the top-level
// windows.
bool walkedAfter(QWidget* earlier, QWidget* later) {
    const QWidgetList walked = QApplication::topLevelWidgets();
    const qsizetype first = walked.indexOf(earlier);
    return first >= 0 && walked.indexOf(later) > first;
}

// The program's own exit, signed in, with the main window shown. Its close is
// refused (it only hides), and another top-level window stays visible after
// it, as a tray icon's window on an XEmbed tray does.
class QuitWithAnotherWindowTest : public AppJourney {
public:
    void SetUp() override {
        HV_REQUIRE_PRIVATE_SESSION_BUS(bus);
        realExit = true;
        offerNoUpdate();
        signIn();
        ASSERT_TRUE(start());
        ASSERT_TRUE(reachMainPage());
        ASSERT_TRUE(app->mainWindow()->isVisible());
    }

    // A shown top-level widget that Qt walks after the main window. The
    // order is that of a hash set, not of creation: widgets are made until
    // one lands there.
    QWidget* showWindowAfterMainWindow() {
        QWidget* after = nullptr;
        while (!after && m_made.size() < 64) {
            m_made.push_back(std::make_unique<QWidget>());
            for (const std::unique_ptr<QWidget>& made : m_made) {
                if (walkedAfter(app->mainWindow(), made.get()))
                    after = made.get();
            }
        }
        if (after) {
            after->resize(22, 22);
            after->show();
        }
        return after;
    }

private:
    std::vector<std::unique_ptr<QWidget>> m_made;
};

TEST_F(QuitWithAnotherWindowTest, CtrlQEndsTheEventLoop) {
    QWidget* other = showWindowAfterMainWindow();
    ASSERT_NE(other, nullptr) << "no widget landed after the main window";

    bool watchdogFired = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        watchdogFired = true;
        QCoreApplication::exit(1);
    });
    bool orderHeld = false;
    QTimer::singleShot(0, app->mainWindow(), [&] {
        // Checked last thing before the quit, which runs from here to the
        // exit without returning to the event loop.
        orderHeld = app->mainWindow()->isVisible() && other->isVisible() && walkedAfter(app->mainWindow(), other);
        pressCtrlQ(app->mainWindow());
    });
    watchdog.start(std::chrono::seconds(20));
    const int status = QApplication::exec();
    watchdog.stop();

    ASSERT_TRUE(orderHeld) << "the other window was not shown after the main window";
    EXPECT_FALSE(watchdogFired) << "the event loop went on after the quit";
    EXPECT_EQ(status, 0);
}

} // namespace
