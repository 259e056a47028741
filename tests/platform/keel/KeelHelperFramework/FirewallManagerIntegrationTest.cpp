// The firewall manager against the real helper tool: the helper listens on a
// temporary socket, runs the stand-in pfctl and launchctl, and allows this
// test's executable as its client.
#include "FirewallManager.h"
#include "FirewallRules.h"
#include "SocketHelperTransport.h"

#include "EventLoopWait.h"
#include "HelperFixture.h"

#include <gtest/gtest.h>

#include <optional>

using namespace hv::helpertest;
using namespace std::chrono_literals;

namespace {

class FirewallIntegration : public ::testing::Test {
protected:
    FirewallIntegration()
        : m_helper(m_dir),
          m_manager(std::make_shared<SocketHelperTransport>(QString::fromStdString(m_helper.socketPath())),
                    nullptr) {}

    std::optional<bool> call(const std::function<void(FirewallManager::Completion)>& operation) {
        std::optional<bool> result;
        int completions = 0;
        operation([&](bool value) {
            ++completions;
            result = value;
        });
        if (!waitForCondition([&] { return completions > 0; })) {
            return std::nullopt;
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(completions, 1);
        return result;
    }

    TempDir m_dir;
    HelperFixture m_helper;
    FirewallManager m_manager;
};

} // namespace

TEST_F(FirewallIntegration, KillSwitchRoundTrip) {
    ASSERT_TRUE(m_helper.start()) << m_helper.output();
    const StandinTools& tools = m_helper.tools();
    const QString server = QStringLiteral("198.51.100.7");
    const QString rules = *FirewallRules::build(server, KeelProtocol(KeelProtocol::Kind::OpenVPNUDP));

    EXPECT_EQ(call([&](auto c) { m_manager.isHelperInstalled(c); }), true);
    EXPECT_EQ(call([&](auto c) { m_manager.isAnyFirewallEnabled(c); }), false);

    EXPECT_EQ(call([&](auto c) {
                  m_manager.enableFirewall(server, KeelProtocol(KeelProtocol::Kind::OpenVPNUDP), c);
              }),
              true);
    EXPECT_EQ(readFile(tools.anchorFile()), rules.toStdString());
    EXPECT_TRUE(tools.filterEnabled());
    // The stand-in keeps the rules it loaded, without the comment line.
    EXPECT_EQ(tools.loadedRules(), rules.section(QLatin1Char('\n'), 1).toStdString());
    EXPECT_EQ(tools.pfctlCalls(), "-si\n-d\n-Fa\t-f\t" + tools.anchorFile() + "\t-e\n");

    EXPECT_EQ(call([&](auto c) { m_manager.isAnyFirewallEnabled(c); }), true);
    EXPECT_EQ(call([&](auto c) { m_manager.isVPNFirewallEnabled(server, c); }), true);
    EXPECT_EQ(call([&](auto c) { m_manager.isVPNFirewallEnabled(QStringLiteral("198.51.100.70"), c); }),
              false);
    EXPECT_EQ(call([&](auto c) { m_manager.isVPNFirewallEnabled(QStringLiteral("98.51.100.7"), c); }), false);

    EXPECT_EQ(call([&](auto c) { m_manager.disableFirewall(c); }), true);
    EXPECT_FALSE(tools.filterEnabled());
    EXPECT_EQ(call([&](auto c) { m_manager.isAnyFirewallEnabled(c); }), false);
    EXPECT_EQ(call([&](auto c) { m_manager.isVPNFirewallEnabled(server, c); }), false);
    EXPECT_EQ(readFile(tools.anchorFile()), rules.toStdString()) << "disabling leaves the anchor file";

    EXPECT_EQ(call([&](auto c) { m_manager.unloadHelper(c); }), true);
    EXPECT_EQ(tools.launchctlCalls(), "unload\t" + tools.jobFile() + "\n");
    EXPECT_EQ(readFile(tools.stateFile("job.com.volix.mac.helpertool.plist")), "unloaded\n");

    // The manager hung up after its last answer: the helper ends on its own.
    EXPECT_EQ(m_helper.process().waitExit(10s), 0) << m_helper.output();
}

TEST_F(FirewallIntegration, ClientOutsideTheAllowListIsRefused) {
    const std::string stranger = m_dir.file("stranger");
    ASSERT_TRUE(copyFile(HV_HELPER_PROBE, stranger, 0755));
    ASSERT_TRUE(m_helper.start()) << m_helper.output();

    // The allowed manager keeps a request going while the stranger tries.
    std::optional<bool> enabled;
    m_manager.enableFirewall(QStringLiteral("203.0.113.5"), KeelProtocol(KeelProtocol::Kind::WireGuard),
                             [&](bool v) { enabled = v; });
    int status = -1;
    const std::string out = m_helper.probe(stranger, {"disableFirewall"}, &status);
    EXPECT_EQ(status, 3) << out;
    EXPECT_NE(out.find("closed"), std::string::npos) << out;
    ASSERT_TRUE(waitForCondition([&] { return enabled.has_value(); }));
    EXPECT_EQ(enabled, true);
    EXPECT_TRUE(m_helper.tools().filterEnabled()) << "the stranger's request did not run";
    EXPECT_EQ(m_helper.tools().pfctlCalls().find("-d\n-d\n"), std::string::npos);
    EXPECT_NE(m_helper.output().find("@Helper self.isValid(connection false"), std::string::npos);
}

TEST_F(FirewallIntegration, ManagerWithoutAHelperAnswersFalse) {
    EXPECT_EQ(call([&](auto c) { m_manager.isHelperInstalled(c); }), false);
    EXPECT_EQ(call([&](auto c) { m_manager.isAnyFirewallEnabled(c); }), false);
    EXPECT_EQ(call([&](auto c) { m_manager.disableFirewall(c); }), false);
}
