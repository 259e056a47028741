// The private bus the D-Bus tests run on: a broken bus must never pass as a
// skipped test.
#include "PrivateSessionBus.h"
#include "PrivateSessionBusCheck.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using Status = PrivateSessionBus::Status;

struct DaemonCase {
    const char* name;
    const char* program;
    Status status;
};

void PrintTo(const DaemonCase& c, std::ostream* out) {
    *out << c.name;
}

const DaemonCase kDaemonCases[] = {
    {"NotInstalled", "hv-no-such-bus-daemon", Status::NotInstalled},
    // Installed, but exits at once without printing an address.
    {"ExitsWithoutAddress", "false", Status::FailedToStart},
};

class PrivateSessionBusStartTest : public ::testing::TestWithParam<DaemonCase> {};

INSTANTIATE_TEST_SUITE_P(PrivateSessionBus, PrivateSessionBusStartTest, ::testing::ValuesIn(kDaemonCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(PrivateSessionBusStartTest, ReportsWhyItIsNotRunning) {
    PrivateSessionBus bus{QString::fromLatin1(GetParam().program)};
    EXPECT_FALSE(bus.isRunning());
    EXPECT_EQ(bus.status(), GetParam().status);
    EXPECT_TRUE(bus.address().isEmpty());
    EXPECT_TRUE(bus.failure().contains(QString::fromLatin1(GetParam().program))) << bus.failure().toStdString();
}

TEST(PrivateSessionBusTest, OnlyAMissingDaemonOutsideCiMayBeSkipped) {
    struct Case {
        Status status;
        bool underCi;
        bool mayBeSkipped;
    };
    const Case cases[] = {
        {Status::NotInstalled, false, true},    {Status::NotInstalled, true, false},
        {Status::FailedToStart, false, false},  {Status::FailedToStart, true, false},
        {Status::Running, false, false},        {Status::Running, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PrivateSessionBus::mayBeSkipped(c.status, c.underCi), c.mayBeSkipped)
            << "status " << int(c.status) << ", under CI " << c.underCi;
    }
}

TEST(PrivateSessionBusTest, RealDaemonGivesAnAddressThatTakesConnections) {
    PrivateSessionBus bus;
    HV_REQUIRE_PRIVATE_SESSION_BUS(bus);
    EXPECT_EQ(bus.status(), Status::Running);
    EXPECT_TRUE(bus.failure().isEmpty());
    const QDBusConnection connection = bus.connect(QStringLiteral("probe"));
    ASSERT_TRUE(connection.isConnected());
    EXPECT_TRUE(PrivateSessionBus::flush(connection));
}

} // namespace
