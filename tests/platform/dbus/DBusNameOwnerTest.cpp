#include "DBusNameOwner.h"
#include "DBusNames.h"
#include "PrivateSessionBus.h"
#include "PrivateSessionBusCheck.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kName = QStringLiteral("com.volix.mac.HarborlineVPN");

class DBusNameOwnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        HV_REQUIRE_PRIVATE_SESSION_BUS(bus_);
        first_ = bus_.connect(QStringLiteral("first"));
        second_ = bus_.connect(QStringLiteral("second"));
        ASSERT_TRUE(first_.isConnected());
        ASSERT_TRUE(second_.isConnected());
    }

    PrivateSessionBus bus_;
    QDBusConnection first_{QString()};
    QDBusConnection second_{QString()};
};

TEST_F(DBusNameOwnerTest, OwnerIsSeenUntilItLetsGo) {
    EXPECT_EQ(DBusNames::hasOwner(second_, kName), std::optional<bool>(false));
    {
        DBusNameOwner owner(first_, kName);
        ASSERT_TRUE(owner.acquire());
        EXPECT_TRUE(owner.owns());
        EXPECT_TRUE(owner.acquire()) << "taking an owned name again is no failure";
        EXPECT_EQ(DBusNames::hasOwner(second_, kName), std::optional<bool>(true));
        EXPECT_EQ(DBusNames::ownerOf(second_, kName), first_.baseService());

        owner.release();
        EXPECT_FALSE(owner.owns());
        EXPECT_EQ(DBusNames::hasOwner(second_, kName), std::optional<bool>(false));
        EXPECT_TRUE(DBusNames::ownerOf(second_, kName).isEmpty());

        ASSERT_TRUE(owner.acquire());
    }
    EXPECT_EQ(DBusNames::hasOwner(second_, kName), std::optional<bool>(false))
        << "destruction gives the name up";
}

TEST_F(DBusNameOwnerTest, NeverTakesOrQueuesForAnOwnedName) {
    DBusNameOwner owner(first_, kName);
    ASSERT_TRUE(owner.acquire());

    auto rival = std::make_unique<DBusNameOwner>(second_, kName);
    EXPECT_FALSE(rival->acquire());
    EXPECT_FALSE(rival->owns());

    // Had the rival queued, it would own the name once the first lets go.
    owner.release();
    EXPECT_EQ(DBusNames::hasOwner(second_, kName), std::optional<bool>(false));
    rival.reset(); // releasing a name it never owned is harmless
    EXPECT_TRUE(DBusNameOwner(second_, kName).acquire());
}

TEST_F(DBusNameOwnerTest, RefusesNamesThatAreNotWellKnown) {
    for (const QString& name : {QString(), QStringLiteral("single"), first_.baseService()}) {
        DBusNameOwner owner(second_, name);
        EXPECT_FALSE(owner.acquire()) << name.toStdString();
    }
    DBusNameOwner disconnected(QDBusConnection(QStringLiteral("hv-never-connected")), kName);
    EXPECT_FALSE(disconnected.acquire());
}

} // namespace
