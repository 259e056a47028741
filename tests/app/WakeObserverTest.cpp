#include "WakeObserver.h"

#include "PrivateSessionBus.h"
#include "WaitUntil.h"
#include "PrivateSessionBusCheck.h"

#include <DBusNameOwner.h>

#include <QCoreApplication>
#include <QDBusMessage>

#include <gtest/gtest.h>

namespace {

// logind stands on a private bus: a connection that owns its name sends the
// sleep and wake signals.
class WakeObserverTest : public ::testing::Test {
public:
    void SetUp() override {
        HV_REQUIRE_PRIVATE_SESSION_BUS(bus);
        logindBus = bus.connect(QStringLiteral("logind"));
        logindName = std::make_unique<DBusNameOwner>(logindBus, QString::fromLatin1(WakeObserver::Service));
        ASSERT_TRUE(logindName->acquire());
    }

    void send(bool sleeping, QDBusConnection from) {
        QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(WakeObserver::Path),
                                                         QString::fromLatin1(WakeObserver::Interface),
                                                         QString::fromLatin1(WakeObserver::Signal));
        signal << sleeping;
        ASSERT_TRUE(from.send(signal));
        PrivateSessionBus::flush(from);
    }

    PrivateSessionBus bus;
    QDBusConnection logindBus{QString()};
    std::unique_ptr<DBusNameOwner> logindName;
};

TEST_F(WakeObserverTest, CallsBackOnWakeOnlyAndOnlyFromLogind) {
    int wakes = 0;
    WakeObserver observer(bus.connect(QStringLiteral("app")), [&wakes] { ++wakes; });
    ASSERT_TRUE(observer.start());

    send(true, logindBus);
    send(false, bus.connect(QStringLiteral("impostor")));
    send(false, logindBus);
    EXPECT_TRUE(waitUntil([&] { return wakes > 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(wakes, 1);

    observer.stop();
    send(false, logindBus);
    QCoreApplication::processEvents();
    EXPECT_EQ(wakes, 1);
}

TEST(WakeObserverWithoutBusTest, WithoutASystemBusItNeverListens) {
    int wakes = 0;
    WakeObserver observer(QDBusConnection(QStringLiteral("no-system-bus")), [&wakes] { ++wakes; });
    EXPECT_FALSE(observer.start());
    EXPECT_FALSE(observer.isListening());
}

} // namespace
