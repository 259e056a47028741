#include "ApplicationRelauncher.h"
#include "Alert.h"
#include "ManualClock.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(ApplicationRelauncherTest, StartsTheExecutableDirectlyAfterTheDelayThenQuits) {
    ManualClock clock;
    QStringList calls;
    const ApplicationRelauncher relauncher(
        [&calls](const QString& program, const QStringList& arguments) {
            calls.append("start " + program + " [" + arguments.join('|') + ']');
            return true;
        },
        [&calls] { calls.append("quit"); }, "/opt/harborline vpn/bin/HarborlineVPN",
        QStringList{"--minimized", "a b; open x"}, clock);

    relauncher.relaunch(1000ms);
    EXPECT_TRUE(ApplicationRelauncher::relaunchInProgress()) << "set at once, so quitting asks nothing";
    EXPECT_TRUE(Alert::relaunchInProgress());
    clock.advance(999ms);
    EXPECT_TRUE(calls.isEmpty());
    clock.advance(1ms);
    // The path and arguments go as they are, one vector element each: no
    // shell reads them.
    EXPECT_EQ(calls,
              QStringList({"start /opt/harborline vpn/bin/HarborlineVPN [--minimized|a b; open x]", "quit"}));
}

TEST(ApplicationRelauncherTest, QuitsAlsoWhenTheNewInstanceCannotStart) {
    ManualClock clock;
    QStringList calls;
    const ApplicationRelauncher relauncher([](const QString&, const QStringList&) { return false; },
                                           [&calls] { calls.append("quit"); }, "/nonexistent", QStringList{},
                                           clock);
    relauncher.relaunch(0ms);
    clock.advance(0ms);
    EXPECT_EQ(calls, QStringList{"quit"});
}

// The main window refuses to close (it hides), and a tray icon on an XEmbed
// tray is a visible window of its own: the default quit ends the event loop
// all the same.
TEST(ApplicationRelauncherTest, TheDefaultQuitEndsTheEventLoopWhateverWindowsAreOpen) {
    class RefusingWindow : public QWidget {
    protected:
        void closeEvent(QCloseEvent* event) override { event->ignore(); }
    };
    RefusingWindow window;
    window.show();
    ManualClock clock;
    const ApplicationRelauncher relauncher([](const QString&, const QStringList&) { return true; }, {},
                                           "/nonexistent", QStringList{}, clock);
    relauncher.relaunch(0ms);
    clock.advance(0ms);
    // Only a quit that was dropped waits for this guard; the loop ends with
    // its status then.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(5s);
    EXPECT_EQ(QCoreApplication::exec(), 0);
}
