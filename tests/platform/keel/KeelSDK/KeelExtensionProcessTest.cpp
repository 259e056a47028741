// Tunnels of the extension protocols run in a real extension process that
// the simulated network-extension service starts and stops.
#include "KeelSdkTestSupport.h"

#include <KeelErrorCode.h>
#include <KeelTunnelProviderServer.h>
#include <KeelVPNStatus.h>
#include <WaitUntil.h>

#include <QFile>
#include <QProcess>

using namespace std::chrono_literals;

namespace {

using S = KeelSDKState;
using R = KeelStateReason;

class KeelExtensionProcessTest : public KeelSdkTest {
protected:
    void SetUp() override {
        KeelSdkTest::SetUp();
        logPath = groups->filePath(QStringLiteral("extension.log"));
        qputenv("HV_KEEL_TEST_EXTENSION_LOG", logPath.toUtf8());
        useProgram(QStringLiteral(HV_KEEL_TEST_EXTENSION));
    }
    void TearDown() override {
        manager.reset(); // stops any extension still running
        qunsetenv("HV_KEEL_TEST_EXTENSION_LOG");
    }

    void useProgram(const QString& program) {
        KeelSimulationOptions extensionOptions = options();
        extensionOptions.extensionProgram = program;
        extensionOptions.connectDelay = 20ms; // the extension's own, real-time start
        manager = makeManager(extensionOptions);
        setUp(*manager);
    }

    QStringList extensionLog() const {
        QFile file(logPath);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Runs the event loop (and the queued answers) until `condition` holds.
    bool waitFor(const std::function<bool()>& condition) {
        return waitUntil([&]() {
            run();
            return condition();
        });
    }

    bool reached(KeelSDKState state) {
        return waitFor([&]() { return !states().empty() && states().back().state == state; });
    }

    KeelProperties wireGuardCity() const {
        for (const KeelCity& city : manager->inventory().country(QStringLiteral("DE"))->cities) {
            if (city.protocols().contains(QStringLiteral("WireGuard"))) {
                return KeelProperties::forCity(city, QStringLiteral("WireGuard"));
            }
        }
        return {};
    }

    QString logPath;
};

} // namespace

TEST_F(KeelExtensionProcessTest, AWireGuardTunnelRunsInTheExtensionUntilDisconnected) {
    connect(wireGuardCity());
    ASSERT_TRUE(reached(S::Connected));
    EXPECT_EQ(manager->connectionDetails().dialedProtocol, QStringLiteral("WireGuard"));
    const QStringList started = extensionLog();
    ASSERT_GE(started.size(), 2);
    EXPECT_EQ(started[0], QStringLiteral("launched --provider %1").arg(QLatin1String(kWireGuardId)));
    EXPECT_EQ(started[1], QStringLiteral("start WireGuard %1").arg(QLatin1String(kWireGuardId)));

    std::optional<QByteArray> echo;
    manager->sendProviderMessage(QByteArrayLiteral("hello"),
                                 [&](std::optional<QByteArray> answer) { echo = answer; });
    ASSERT_TRUE(waitFor([&]() { return echo.has_value(); }));
    EXPECT_EQ(*echo, QByteArrayLiteral("hello"));

    manager->disconnectVPN();
    advance(400ms);
    EXPECT_EQ(states().back(), (StateEvent{S::Disconnected, R::UserDisconnect, {}}));
    // The extension is told why, and then ends.
    ASSERT_TRUE(waitFor([&]() { return extensionLog().contains(QStringLiteral("exit")); }));
    EXPECT_TRUE(extensionLog().contains(QStringLiteral("stop 1")));
}

TEST_F(KeelExtensionProcessTest, StartErrorsOfTheExtensionPassThrough) {
    manager->simulation().failNextDialAsync(4242, 10ms);
    connect(wireGuardCity());
    ASSERT_TRUE(reached(S::Failed));
    EXPECT_EQ(states().back(), (StateEvent{S::Failed, R::Failure, 4242}));
    EXPECT_EQ(status(), KeelVPNStatus::Disconnected);
    ASSERT_TRUE(waitFor([&]() { return extensionLog().contains(QStringLiteral("exit")); }));
}

TEST_F(KeelExtensionProcessTest, AnExtensionEndingItsTunnelIsADrop) {
    struct Case {
        const char* message;
        int code;
    };
    for (const Case& c : {Case{"cancel", 4343}, Case{"exit", KeelErrorCode::ConnectionLost}}) {
        SCOPED_TRACE(c.message);
        SetUp();
        connect(wireGuardCity());
        ASSERT_TRUE(reached(S::Connected));
        manager->sendProviderMessage(QByteArray(c.message), nullptr);
        ASSERT_TRUE(reached(S::Disconnected));
        EXPECT_EQ(states().back(), (StateEvent{S::Disconnected, R::Drop, c.code}));
        EXPECT_EQ(status(), KeelVPNStatus::Disconnected);
    }
}

TEST_F(KeelExtensionProcessTest, AMissingExtensionProgramFailsTheDial) {
    useProgram(groups->filePath(QStringLiteral("no-such-extension")));
    connect(wireGuardCity());
    ASSERT_TRUE(reached(S::Failed));
    EXPECT_EQ(states().back(), (StateEvent{S::Failed, R::Failure, KeelErrorCode::DialAborted}));
}

TEST_F(KeelExtensionProcessTest, ProtocolsOfTheSystemClientStayInProcess) {
    connect(KeelProperties::forCity(frankfurt(), QStringLiteral("IKEV")));
    advance(20ms);
    EXPECT_EQ(states().back().state, S::Connected);
    EXPECT_TRUE(extensionLog().isEmpty());
}

TEST(KeelTunnelProviderServer, RefusesToServeWithoutAHandedOverSocket) {
    struct Case {
        const char* name;
        QByteArray value;
    };
    for (const Case& c : {Case{"unset", QByteArray()}, Case{"not a number", "three"},
                          Case{"standard input", "0"}, Case{"not open", "987"}}) {
        SCOPED_TRACE(c.name);
        if (c.value.isNull()) {
            qunsetenv("HV_KEEL_TUNNEL_FD");
        } else {
            qputenv("HV_KEEL_TUNNEL_FD", c.value);
        }
        bool made = false;
        EXPECT_FALSE(KeelTunnelProviderServer::startSystemExtensionMode([&]() {
            made = true;
            return std::make_unique<KeelPacketTunnelProvider>();
        }));
        EXPECT_FALSE(made);
        EXPECT_TRUE(qEnvironmentVariableIsEmpty("HV_KEEL_TUNNEL_FD"));
    }
}
