#include "ApplicationRelauncher.h"
#include "Alert.h"
#include "ManualClock.h"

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
