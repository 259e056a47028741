// The dispatcher with the real process runner, the stand-in programs and the
// system's grep: what the helper does on a machine, without the socket.
#include "CommandDispatcher.h"
#include "PosixProcessRunner.h"

#include "RecordingLog.h"
#include "RecordingSink.h"
#include "StandinTools.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace hv::helper;
using namespace hv::helpertest;
using namespace std::chrono_literals;

namespace {

class PipelineFixture : public ::testing::Test {
protected:
    PipelineFixture()
        : m_tools(m_dir), m_runner(30s),
          m_dispatcher(CommandDispatcher::Programs{m_tools.pfctl(), m_tools.grep(), m_tools.launchctl(),
                                                   m_tools.launchDaemonsFolder()},
                       AnchorWriter(m_tools.anchorFolder(), "com.iks.rules.com.volix.mac.helpertool",
                                    FileTrust(::geteuid())),
                       "1.0.0", m_runner, m_queue, m_log) {}

    std::shared_ptr<RecordingSink> send(const std::vector<std::string>& request) {
        auto sink = std::make_shared<RecordingSink>();
        m_dispatcher.dispatch(WireCodec::encodeStringArray(request), sink);
        return sink;
    }
    ReplyValue reply(const std::vector<std::string>& request) {
        const auto replies = send(request)->replies();
        return replies.size() == 1 ? replies.front() : ReplyValue{std::string("no single reply")};
    }
    void loadRules(const std::string& rules) {
        ASSERT_TRUE(writeFile(m_tools.stateFile("pf.rules"), rules));
        ASSERT_TRUE(writeFile(m_tools.stateFile("pf.enabled"), "1\n"));
    }

    TempDir m_dir;
    StandinTools m_tools;
    PosixProcessRunner m_runner;
    InlineQueue m_queue;
    RecordingLog m_log;
    CommandDispatcher m_dispatcher;
};

// More than 1 MiB of loaded rules, none of which names `address` unless asked.
std::string manyRules(const std::string& lastAddress) {
    std::string rules;
    for (int i = 0; rules.size() < 1536 * 1024; ++i) {
        rules += "pass out quick inet proto udp from any to 172.16." + std::to_string(i / 250 % 250) + "." +
                 std::to_string(i % 250 + 1) + " port 1194 keep state\n";
    }
    return rules + "pass out quick inet proto tcp from any to " + lastAddress + " keep state\n";
}

} // namespace

TEST_F(PipelineFixture, EnableStatusDisableAgainstTheStandIn) {
    const std::string rules =
        "block drop all\npass out quick inet proto udp from any to 198.51.100.7 keep state\n";
    EXPECT_EQ(reply({"isAnyFirewallEnabled"}), ReplyValue{std::int64_t{1}});
    EXPECT_EQ(reply({"enableFirewall", rules}), ReplyValue{std::int64_t{0}});
    EXPECT_TRUE(m_tools.filterEnabled());
    EXPECT_EQ(m_tools.loadedRules(), rules);
    EXPECT_EQ(reply({"isAnyFirewallEnabled"}), ReplyValue{std::int64_t{0}});
    EXPECT_EQ(reply({"isVPNFirewallEnabled", "198.51.100.7"}), ReplyValue{std::int64_t{0}});
    EXPECT_EQ(reply({"enableFirewall", rules}), ReplyValue{std::int64_t{0}})
        << "enabling twice works: -d runs first";
    EXPECT_EQ(reply({"disableFirewall"}), ReplyValue{std::int64_t{0}});
    EXPECT_FALSE(m_tools.filterEnabled());
    EXPECT_EQ(reply({"disableFirewall"}), ReplyValue{std::int64_t{1}})
        << "pfctl -d fails when the filter is off";
    EXPECT_EQ(reply({"isVPNFirewallEnabled", "198.51.100.7"}), ReplyValue{std::int64_t{1}});
}

TEST_F(PipelineFixture, RulesThatDoNotLoadAreReported) {
    EXPECT_EQ(reply({"enableFirewall", "this is not a rule\n"}), ReplyValue{std::int64_t{1}});
    EXPECT_FALSE(m_tools.filterEnabled());
}

TEST_F(PipelineFixture, AddressesMatchAsWholeFixedWords) {
    loadRules("block drop all\npass out quick inet proto udp from any to 110.0.0.12 keep state\n"
              "pass out quick inet6 proto udp from any to 2001:db8::10 keep state\n");
    struct Case {
        const char* address;
        std::int64_t reply;
    };
    for (const Case& c :
         {Case{"110.0.0.12", 0}, Case{"10.0.0.1", 1}, Case{"10.0.0.12", 1}, Case{"110.0.0.1", 1},
          Case{"2001:db8::10", 0}, Case{"2001:db8::1", 1}, Case{"::", 1}}) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(reply({"isVPNFirewallEnabled", c.address}), ReplyValue{c.reply});
    }
}

TEST_F(PipelineFixture, OutputOverOneMebibyteIsReadWhole) {
    loadRules(manyRules("203.0.113.250"));
    EXPECT_EQ(reply({"isVPNFirewallEnabled", "203.0.113.250"}), ReplyValue{std::int64_t{0}})
        << "the match is in the last line";

    const auto sink = send({"isVPNFirewallEnabled", "203.0.113.251"});
    EXPECT_EQ(sink->replies(), std::vector<ReplyValue>{std::int64_t{1}});
    const auto lines = sink->lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Enabled result: 0\n" + manyRules("203.0.113.250") + "Address present result: 1");
}

TEST_F(PipelineFixture, FailingPfctlIsAnErrorNotOff) {
    ASSERT_TRUE(writeFile(m_tools.stateFile("pfctl.exit"), "1\n"));
    EXPECT_EQ(reply({"isAnyFirewallEnabled"}), ReplyValue{std::int64_t{2}});
    EXPECT_EQ(reply({"isVPNFirewallEnabled", "10.0.0.1"}), ReplyValue{std::int64_t{2}});
}

TEST_F(PipelineFixture, UnloadNamesTheHelpersJobFile) {
    EXPECT_EQ(reply({"unloadAndInstallHelper"}), ReplyValue{std::int64_t{0}});
    EXPECT_EQ(m_tools.launchctlCalls(), "unload\t" + m_tools.jobFile() + "\n");
    EXPECT_EQ(readFile(m_tools.stateFile("job.com.volix.mac.helpertool.plist")), "unloaded\n");
    EXPECT_EQ(reply({"unloadAndInstallHelper"}), ReplyValue{std::int64_t{1}}) << "already unloaded";
}
