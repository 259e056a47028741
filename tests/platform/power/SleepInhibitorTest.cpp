// Keep awake and restart against a logind of the test's own on a private
// bus: the lock is the descriptor logind handed out, held until release().
#include "FakeLogind.h"

#include <PrivateSessionBusCheck.h>
#include <SleepInhibitor.h>
#include <SystemRestart.h>
#include <WaitUntil.h>

#include <QDBusConnectionInterface>
#include <QThread>

#include <gtest/gtest.h>

#include <poll.h>

namespace {

// Whether anyone still holds the read end of the pipe behind `writeEnd`.
bool readEndOpen(int writeEnd) {
    pollfd entry{writeEnd, POLLOUT, 0};
    ::poll(&entry, 1, 0);
    return (entry.revents & POLLERR) == 0;
}

class SleepInhibitorTest : public ::testing::Test {
public:
    void SetUp() override {
        HV_REQUIRE_PRIVATE_SESSION_BUS(bus);
        logindBus = bus.connect(QStringLiteral("logind"));
        ASSERT_TRUE(logindBus.registerService(QString::fromLatin1(SleepInhibitor::Service)));
        logind = new FakeLogind;
        logind->moveToThread(&thread);
        thread.start();
        ASSERT_TRUE(logindBus.registerObject(QString::fromLatin1(SleepInhibitor::Path), logind,
                                             QDBusConnection::ExportAllSlots));
    }
    void TearDown() override {
        if (!logind)
            return;
        logindBus.unregisterObject(QString::fromLatin1(SleepInhibitor::Path));
        thread.quit();
        thread.wait();
        delete logind;
    }

    PrivateSessionBus bus;
    QDBusConnection logindBus{QString()};
    QThread thread;
    FakeLogind* logind = nullptr;
};

TEST_F(SleepInhibitorTest, HoldsTheLockUntilReleasedAndTakesItOnlyOnce) {
    SleepInhibitor inhibitor(bus.connect(QStringLiteral("app")), QStringLiteral("HarborlineVPN"));
    ASSERT_EQ(inhibitor.acquire(QStringLiteral("keep awake")), SleepInhibitor::Result::Held);
    EXPECT_TRUE(inhibitor.isHeld());
    EXPECT_EQ(inhibitor.acquire(QStringLiteral("keep awake")), SleepInhibitor::Result::Held);
    EXPECT_EQ(logind->calls(), QStringList{QStringLiteral("Inhibit sleep:idle HarborlineVPN keep awake block")});
    ASSERT_GE(logind->lockWriteEnd(), 0);
    EXPECT_TRUE(readEndOpen(logind->lockWriteEnd()));

    inhibitor.release();
    EXPECT_FALSE(inhibitor.isHeld());
    // The bus library closes the copy in the sent reply on its own thread.
    EXPECT_TRUE(waitUntil([&] { return !readEndOpen(logind->lockWriteEnd()); }))
        << "the lock's descriptor stayed open";
}

// A refusal may pass; no bus or no logind on it will not, and the settings
// say so instead of "try again".
TEST_F(SleepInhibitorTest, ARefusalOrNoLogindHoldsNothingAndTellsWhichItWas) {
    logind->refuse = true;
    SleepInhibitor refused(bus.connect(QStringLiteral("app")), QStringLiteral("HarborlineVPN"));
    EXPECT_EQ(refused.acquire(QStringLiteral("keep awake")), SleepInhibitor::Result::Refused);
    EXPECT_FALSE(refused.isHeld());

    SleepInhibitor noBus(QDBusConnection(QStringLiteral("no-system-bus")), QStringLiteral("HarborlineVPN"));
    EXPECT_EQ(noBus.acquire(QStringLiteral("keep awake")), SleepInhibitor::Result::Unavailable);

    ASSERT_TRUE(logindBus.unregisterService(QString::fromLatin1(SleepInhibitor::Service)));
    SleepInhibitor noLogind(bus.connect(QStringLiteral("app without logind")), QStringLiteral("HarborlineVPN"));
    EXPECT_EQ(noLogind.acquire(QStringLiteral("keep awake")), SleepInhibitor::Result::Unavailable);
    EXPECT_FALSE(noLogind.isHeld());
}

TEST_F(SleepInhibitorTest, RestartAsksLogindInteractively) {
    EXPECT_TRUE(SystemRestart(bus.connect(QStringLiteral("app"))).reboot());
    EXPECT_EQ(logind->calls(), QStringList{QStringLiteral("Reboot interactive")});
    EXPECT_FALSE(SystemRestart(QDBusConnection(QStringLiteral("no-system-bus"))).reboot());
}

} // namespace
