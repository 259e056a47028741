// The extension program as the SDK runs it: the simulated network-extension
// service starts it for a WireGuard dial, talks to it over their private
// socket and stops it again. Real processes, the system clock and the main
// event loop; short simulated delays.
#include "WaitUntil.h"

#include <ExtensionManager.h>
#include <KeelInventory.h>
#include <KeelManager.h>
#include <KeelVPNStatus.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace {

using namespace std::chrono_literals;

struct StateChange {
    KeelSDKState state;
    KeelStateReason reason;
    std::optional<int> code;
};

class RecordingDelegate : public KeelManagerDelegate {
public:
    void keelStateChanged(KeelSDKState state, KeelStateReason reason, std::optional<int> code) override {
        changes.push_back({state, reason, code});
    }
    void keelTrafficUpdated(quint64, quint64) override {}

    bool reached(KeelSDKState state) const { return !changes.empty() && changes.back().state == state; }

    std::vector<StateChange> changes;
};

QString extensionProgram() {
    return QFileInfo(QStringLiteral(HV_PACKET_TUNNEL_EXECUTABLE)).canonicalFilePath();
}

// This process's children that run the extension program.
int runningExtensions() {
    int count = 0;
    const QString program = extensionProgram();
    const QString self = QString::number(::getpid());
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly)) {
            continue;
        }
        // "pid (name) state ppid ...": the name may hold spaces and parentheses.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 2 || fields.at(0) == "Z" || QString::fromLatin1(fields.at(1)) != self) {
            continue;
        }
        if (QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath() == program) {
            ++count;
        }
    }
    return count;
}

class PacketTunnelExtensionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(groups_.isValid());
        KeelManager::Dependencies dependencies;
        dependencies.options.connectDelay = 50ms;
        dependencies.options.disconnectDelay = 50ms;
        dependencies.options.answerDelay = 10ms;
        dependencies.options.trafficInterval = 60s;
        dependencies.options.extensionStopTimeout = 10s;
        dependencies.options.extensionProgram = QStringLiteral(HV_PACKET_TUNNEL_EXECUTABLE);
        dependencies.options.appGroupRoot = groups_.path();
        dependencies.extensions =
            std::make_shared<ExtensionManager>(Clock::defaultClock(), KeelDelivery::mainQueue(), 0ms);
        manager_ = std::make_shared<KeelManager>(std::move(dependencies));
        manager_->configure(KeelConfiguration{false, false, QStringLiteral("com.volix.mac.packet-tunnel"),
                                              QStringLiteral("com.volix.mac.wireguard-tunnel"),
                                              QStringLiteral("group.com.volix.mac.HarborlineVPN")});
        manager_->setDelegate(delegate_);
        manager_->setKeelCredential(
            KeelCredential(QStringLiteral("vpn-user"), QStringLiteral("not-a-password")));
    }

    void TearDown() override {
        if (manager_ && manager_->getCurrentVPNStatus() != KeelVPNStatus::Disconnected) {
            manager_->disconnectVPN();
            waitUntil([&] { return delegate_->reached(KeelSDKState::Disconnected); });
        }
        manager_.reset();
        waitUntil([] { return runningExtensions() == 0; });
    }

    void dialWireGuard() {
        const auto country = manager_->inventory().country(QStringLiteral("US"));
        ASSERT_TRUE(country);
        std::optional<std::optional<KeelError>> accepted;
        manager_->connect(KeelProperties::forCountry(*country, QStringLiteral("WireGuard")),
                          [&](std::optional<KeelError> error) { accepted = error; });
        ASSERT_TRUE(waitUntil([&] { return accepted.has_value(); }));
        ASSERT_FALSE(accepted->has_value()) << "refused with " << (*accepted)->code;
    }

    QTemporaryDir groups_;
    std::shared_ptr<RecordingDelegate> delegate_ = std::make_shared<RecordingDelegate>();
    std::shared_ptr<KeelManager> manager_;
};

TEST_F(PacketTunnelExtensionTest, WireGuardRunsInTheExtensionUntilDisconnected) {
    dialWireGuard();
    ASSERT_TRUE(waitUntil([&] {
        return delegate_->reached(KeelSDKState::Connected) || delegate_->reached(KeelSDKState::Failed);
    }));
    ASSERT_TRUE(delegate_->reached(KeelSDKState::Connected));
    EXPECT_EQ(manager_->getCurrentVPNStatus(), KeelVPNStatus::Connected);
    EXPECT_EQ(runningExtensions(), 1);

    // Sleep and wake pass through the extension and leave the tunnel up.
    bool slept = false;
    manager_->systemWillSleep([&] { slept = true; });
    ASSERT_TRUE(waitUntil([&] { return slept; }));
    manager_->systemDidWake();
    EXPECT_EQ(manager_->getCurrentVPNStatus(), KeelVPNStatus::Connected);

    manager_->disconnectVPN();
    ASSERT_TRUE(waitUntil([&] { return delegate_->reached(KeelSDKState::Disconnected); }));
    EXPECT_EQ(delegate_->changes.back().reason, KeelStateReason::UserDisconnect);
    EXPECT_TRUE(waitUntil([] { return runningExtensions() == 0; })) << "the extension ends with its tunnel";
}

TEST_F(PacketTunnelExtensionTest, AppMessagesAreAnswered) {
    dialWireGuard();
    ASSERT_TRUE(waitUntil([&] { return delegate_->reached(KeelSDKState::Connected); }));

    for (const QByteArray& message :
         {QByteArray("hello extension"), QByteArray(), QByteArray("\x00\x01\xfe", 3)}) {
        std::optional<std::optional<QByteArray>> answer;
        manager_->sendProviderMessage(message, [&](std::optional<QByteArray> data) { answer = data; });
        ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
        ASSERT_TRUE(answer->has_value()) << "no answer to a message of " << message.size() << " bytes";
        EXPECT_EQ(**answer, message);
    }
}

TEST_F(PacketTunnelExtensionTest, StartErrorsPassThrough) {
    constexpr int kCode = 5001;
    manager_->simulation().failNextDialAsync(kCode, 20ms);
    dialWireGuard();
    ASSERT_TRUE(waitUntil([&] {
        return delegate_->reached(KeelSDKState::Failed) || delegate_->reached(KeelSDKState::Connected);
    }));
    ASSERT_TRUE(delegate_->reached(KeelSDKState::Failed));
    EXPECT_EQ(delegate_->changes.back().code, std::optional<int>(kCode));
    EXPECT_EQ(manager_->getCurrentVPNStatus(), KeelVPNStatus::Disconnected);
    EXPECT_TRUE(waitUntil([] { return runningExtensions() == 0; }));
}

TEST(PacketTunnelProgram, ExitsWhenNotStartedByTheService) {
    QProcess extension;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("HV_KEEL_TUNNEL_FD"));
    extension.setProcessEnvironment(environment);
    extension.setProcessChannelMode(QProcess::MergedChannels);
    extension.start(QStringLiteral(HV_PACKET_TUNNEL_EXECUTABLE),
                    {QStringLiteral("--provider"), QStringLiteral("com.volix.mac.wireguard-tunnel")});
    ASSERT_TRUE(extension.waitForFinished(30000));
    EXPECT_EQ(extension.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(extension.exitCode(), 1) << extension.readAll().toStdString();
}

} // namespace
