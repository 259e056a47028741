#include "DistributedNotificationCenter.h"
#include "DBusNameOwner.h"
#include "PrivateSessionBus.h"
#include "PrivateSessionBusCheck.h"
#include "WaitUntil.h"

#include <QDBusMessage>
#include <QList>

#include <gtest/gtest.h>

namespace {

const QString kAppName = QStringLiteral("com.volix.mac.HarborlineVPN");
const QString kQuit = QStringLiteral("killHarborlineVPNLauncher");
// Posted after the posts under test, from the same connection: once it
// arrives, every earlier post has been delivered or dropped.
const QString kProbe = QStringLiteral("hv.test.probe");

// An application that owns its bus name and posts, and a listener that
// observes the application.
class DistributedNotificationCenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        HV_REQUIRE_PRIVATE_SESSION_BUS(bus_);
        app_ = bus_.connect(QStringLiteral("app"));
        listener_ = bus_.connect(QStringLiteral("listener"));
        ASSERT_TRUE(app_.isConnected() && listener_.isConnected());
        appName_ = std::make_unique<DBusNameOwner>(app_, kAppName);
        ASSERT_TRUE(appName_->acquire());
        probe_ = DistributedNotificationCenter(listener_).addObserver(
            kProbe, QString(), kAppName, [this](const DistributedNotification&) { ++probes_; });
        ASSERT_TRUE(probe_->isActive());
    }

    std::unique_ptr<DistributedNotificationObserver> observe(const QString& object) {
        auto observer = DistributedNotificationCenter(listener_).addObserver(
            kQuit, object, kAppName, [this](const DistributedNotification& n) { received_.append(n); });
        EXPECT_TRUE(observer->isActive());
        return observer;
    }

    // Posts the probe from the application and waits for it.
    bool probeArrives() {
        const int expected = probes_ + 1;
        return DistributedNotificationCenter(app_).post(kProbe) &&
               waitUntil([&] { return probes_ >= expected; });
    }

    PrivateSessionBus bus_;
    QDBusConnection app_{QString()};
    QDBusConnection listener_{QString()};
    std::unique_ptr<DBusNameOwner> appName_;
    std::unique_ptr<DistributedNotificationObserver> probe_;
    int probes_ = 0;
    QList<DistributedNotification> received_;
};

TEST_F(DistributedNotificationCenterTest, DeliversTheOwnersMatchingPostWithItsSender) {
    const auto observer = observe(kAppName);
    ASSERT_TRUE(DistributedNotificationCenter(app_).post(kQuit, kAppName));
    ASSERT_TRUE(waitUntil([&] { return !received_.isEmpty(); }));
    EXPECT_EQ(received_.first().name, kQuit);
    EXPECT_EQ(received_.first().object, kAppName);
    EXPECT_EQ(received_.first().sender, app_.baseService());
}

TEST_F(DistributedNotificationCenterTest, DropsPostsWithAnotherNameOrObject) {
    const auto observer = observe(kAppName);
    DistributedNotificationCenter center(app_);
    ASSERT_TRUE(center.post(kQuit, QStringLiteral("com.volix.mac.Other")));
    ASSERT_TRUE(center.post(kQuit)); // no object
    ASSERT_TRUE(center.post(QStringLiteral("killSomethingElse"), kAppName));
    ASSERT_TRUE(probeArrives());
    EXPECT_TRUE(received_.isEmpty());
}

TEST_F(DistributedNotificationCenterTest, AnEmptyObjectFilterTakesAnyObject) {
    const auto observer = observe(QString());
    DistributedNotificationCenter center(app_);
    ASSERT_TRUE(center.post(kQuit, QStringLiteral("first")));
    ASSERT_TRUE(center.post(kQuit));
    ASSERT_TRUE(probeArrives());
    ASSERT_EQ(received_.size(), 2);
    EXPECT_EQ(received_.at(0).object, QStringLiteral("first"));
    EXPECT_EQ(received_.at(1).object, QString());
}

TEST_F(DistributedNotificationCenterTest, DropsPostsOfProcessesThatDoNotOwnTheName) {
    const auto observer = observe(kAppName);
    QDBusConnection intruder = bus_.connect(QStringLiteral("intruder"));
    ASSERT_TRUE(DistributedNotificationCenter(intruder).post(kQuit, kAppName));
    ASSERT_TRUE(PrivateSessionBus::flush(intruder));
    ASSERT_TRUE(probeArrives());
    EXPECT_TRUE(received_.isEmpty());
}

TEST_F(DistributedNotificationCenterTest, AFormerOwnerIsNoLongerHeard) {
    const auto observer = observe(QString());
    DistributedNotificationCenter center(app_);
    appName_->release();
    ASSERT_TRUE(center.post(kQuit, QStringLiteral("after release")));
    ASSERT_TRUE(appName_->acquire());
    ASSERT_TRUE(center.post(kQuit, QStringLiteral("owner again")));
    ASSERT_TRUE(probeArrives());
    ASSERT_EQ(received_.size(), 1);
    EXPECT_EQ(received_.first().object, QStringLiteral("owner again"));
}

TEST_F(DistributedNotificationCenterTest, DropsSignalsWithOtherArguments) {
    const auto observer = observe(QString());
    QDBusMessage odd = QDBusMessage::createSignal(QString::fromLatin1(DistributedNotification::Path),
                                                  QString::fromLatin1(DistributedNotification::Interface),
                                                  QString::fromLatin1(DistributedNotification::Member));
    odd << kQuit << 42;
    ASSERT_TRUE(app_.send(odd));
    QDBusMessage single = QDBusMessage::createSignal(QString::fromLatin1(DistributedNotification::Path),
                                                     QString::fromLatin1(DistributedNotification::Interface),
                                                     QString::fromLatin1(DistributedNotification::Member));
    single << kQuit;
    ASSERT_TRUE(app_.send(single));
    ASSERT_TRUE(probeArrives());
    EXPECT_TRUE(received_.isEmpty());
}

TEST_F(DistributedNotificationCenterTest, AnObserverThatGoesAwayHearsNothingMore) {
    auto observer = observe(QString());
    observer.reset();
    ASSERT_TRUE(DistributedNotificationCenter(app_).post(kQuit, kAppName));
    ASSERT_TRUE(probeArrives());
    EXPECT_TRUE(received_.isEmpty());
}

TEST_F(DistributedNotificationCenterTest, RegistrationFailsClosed) {
    const auto handler = [](const DistributedNotification&) {};
    DistributedNotificationCenter center(listener_);
    EXPECT_FALSE(center.addObserver(kQuit, kAppName, QString(), handler)->isActive()) << "any sender";
    EXPECT_FALSE(center.addObserver(kQuit, kAppName, app_.baseService(), handler)->isActive())
        << "unique name";
    EXPECT_FALSE(center.addObserver(QString(), kAppName, kAppName, handler)->isActive()) << "no name";
    EXPECT_FALSE(center.addObserver(kQuit, kAppName, kAppName, {})->isActive()) << "no handler";
    DistributedNotificationCenter offline(QDBusConnection(QStringLiteral("hv-never-connected")));
    EXPECT_FALSE(offline.addObserver(kQuit, kAppName, kAppName, handler)->isActive());
    EXPECT_FALSE(offline.post(kQuit, kAppName));
}

} // namespace
