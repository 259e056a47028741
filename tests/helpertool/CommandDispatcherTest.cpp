#include "CommandDispatcher.h"

#include "FakeProcessRunner.h"
#include "RecordingLog.h"
#include "RecordingSink.h"
#include "SerialQueue.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>
#include <unistd.h>

using namespace hv::helper;
using namespace hv::helpertest;
using Outcome = ProcessResult::Outcome;

namespace {

constexpr const char* kAnchorName = "com.iks.rules.com.volix.mac.helpertool";
const std::string kStatusOn = "Status: Enabled for 0 days 00:00:03           Debug: Urgent\n";
const std::string kStatusOff = "Status: Disabled for 0 days 00:00:00           Debug: Urgent\n";
const std::string kRules =
    "block drop all\npass out quick inet proto udp from any to 198.51.100.7 keep state\n";

class DispatcherFixture : public ::testing::Test {
protected:
    DispatcherFixture()
        : m_anchorFolder(m_dir.file("anchors")),
          m_dispatcher(CommandDispatcher::Programs{"/x/pfctl", "/x/grep", "/x/launchctl", "/x/daemons"},
                       AnchorWriter(m_anchorFolder, kAnchorName, FileTrust(::geteuid())), "1.0.0", m_runner,
                       m_queue, m_log) {
        ::mkdir(m_anchorFolder.c_str(), 0755);
    }

    std::shared_ptr<RecordingSink> send(const std::vector<std::string>& strings) {
        return sendPayload(WireCodec::encodeStringArray(strings));
    }
    std::shared_ptr<RecordingSink> sendPayload(const std::string& payload) {
        auto sink = std::make_shared<RecordingSink>();
        m_dispatcher.dispatch(payload, sink);
        return sink;
    }
    std::string anchorPath() const { return m_anchorFolder + "/" + kAnchorName; }

    TempDir m_dir;
    std::string m_anchorFolder;
    FakeProcessRunner m_runner;
    InlineQueue m_queue;
    RecordingLog m_log;
    CommandDispatcher m_dispatcher;
};

struct CommandCase {
    const char* name;
    std::vector<std::string> request;
    std::map<std::string, ProcessResult> script;
    std::vector<std::string> expectedRuns;
    ReplyValue expectedReply;
    std::vector<std::string> expectedLines;
};

} // namespace

TEST_F(DispatcherFixture, EveryCommandRunsItsArgumentVectorsAndReplies) {
    const std::string anchor = anchorPath();
    const std::string grepAddress = "grep -F -w -e 198.51.100.7 --";
    const std::vector<CommandCase> cases = {
        {"getVersion",
         {"getVersion"},
         {},
         {},
         std::string("1.0.0"),
         {"connectWithPaths - - - getVersion", "connectWithPaths - - - CFBundleShortVersionString "}},
        {"enableFirewall",
         {"enableFirewall", kRules},
         {},
         {"pfctl -d", "pfctl -Fa -f " + anchor + " -e"},
         std::int64_t{0},
         {"connectWithPaths - - - enableFirewall", "enableFirewall", "- - - writeFirewallRules - - - "}},
        {"enableFirewall while the filter is off: the -d failure is not the answer",
         {"enableFirewall", kRules},
         {{"pfctl -d", FakeProcessRunner::exited(1)}},
         {"pfctl -d", "pfctl -Fa -f " + anchor + " -e"},
         std::int64_t{0},
         {"connectWithPaths - - - enableFirewall", "enableFirewall", "- - - writeFirewallRules - - - "}},
        {"enableFirewall whose load fails",
         {"enableFirewall", kRules},
         {{"pfctl -Fa -f " + anchor + " -e", FakeProcessRunner::exited(1)}},
         {"pfctl -d", "pfctl -Fa -f " + anchor + " -e"},
         std::int64_t{1},
         {"connectWithPaths - - - enableFirewall", "enableFirewall", "- - - writeFirewallRules - - - "}},
        {"enableFirewall whose load times out",
         {"enableFirewall", kRules},
         {{"pfctl -Fa -f " + anchor + " -e", FakeProcessRunner::failed(Outcome::TimedOut)}},
         {"pfctl -d", "pfctl -Fa -f " + anchor + " -e"},
         std::int64_t{-1},
         {"connectWithPaths - - - enableFirewall", "enableFirewall", "- - - writeFirewallRules - - - "}},
        {"disableFirewall",
         {"disableFirewall"},
         {},
         {"pfctl -d"},
         std::int64_t{0},
         {"connectWithPaths - - - disableFirewall"}},
        {"disableFirewall while off",
         {"disableFirewall"},
         {{"pfctl -d", FakeProcessRunner::exited(1)}},
         {"pfctl -d"},
         std::int64_t{1},
         {"connectWithPaths - - - disableFirewall"}},
        {"isAnyFirewallEnabled, on",
         {"isAnyFirewallEnabled"},
         {{"pfctl -si", FakeProcessRunner::exited(0, kStatusOn)}},
         {"pfctl -si", "grep Status: Enabled"},
         std::int64_t{0},
         {"connectWithPaths - - - isAnyFirewallEnabled", "anyFirewallEnabled", kStatusOn,
          "Any enabled result: 0\n"}},
        {"isAnyFirewallEnabled, off",
         {"isAnyFirewallEnabled"},
         {{"pfctl -si", FakeProcessRunner::exited(0, kStatusOff)},
          {"grep Status: Enabled", FakeProcessRunner::exited(1)}},
         {"pfctl -si", "grep Status: Enabled"},
         std::int64_t{1},
         {"connectWithPaths - - - isAnyFirewallEnabled", "anyFirewallEnabled", kStatusOff,
          "Any enabled result: 1\n"}},
        {"isAnyFirewallEnabled, pfctl fails: an error, not \"off\"",
         {"isAnyFirewallEnabled"},
         {{"pfctl -si", FakeProcessRunner::exited(1)}},
         {"pfctl -si"},
         std::int64_t{2},
         {"connectWithPaths - - - isAnyFirewallEnabled", "anyFirewallEnabled", "Any enabled result: 2\n"}},
        {"isAnyFirewallEnabled, pfctl hangs",
         {"isAnyFirewallEnabled"},
         {{"pfctl -si", FakeProcessRunner::failed(Outcome::TimedOut)}},
         {"pfctl -si"},
         std::int64_t{-1},
         {"connectWithPaths - - - isAnyFirewallEnabled", "anyFirewallEnabled", "Any enabled result: -1\n"}},
        {"isAnyFirewallEnabled, grep error",
         {"isAnyFirewallEnabled"},
         {{"pfctl -si", FakeProcessRunner::exited(0, kStatusOn)},
          {"grep Status: Enabled", FakeProcessRunner::exited(2)}},
         {"pfctl -si", "grep Status: Enabled"},
         std::int64_t{2},
         {"connectWithPaths - - - isAnyFirewallEnabled", "anyFirewallEnabled", kStatusOn,
          "Any enabled result: 2\n"}},
        {"isVPNFirewallEnabled, filter off",
         {"isVPNFirewallEnabled", "198.51.100.7"},
         {{"pfctl -si", FakeProcessRunner::exited(0, kStatusOff)},
          {"grep Status: Enabled", FakeProcessRunner::exited(1)}},
         {"pfctl -si", "grep Status: Enabled"},
         std::int64_t{1},
         {"connectWithPaths - - - isVPNFirewallEnabled", "firewallEnabled", kStatusOff,
          "Enabled result: 1\n"}},
        {"isVPNFirewallEnabled, on and the address is in a rule",
         {"isVPNFirewallEnabled", "198.51.100.7"},
         {{"pfctl -si", FakeProcessRunner::exited(0, kStatusOn)},
          {"pfctl -sr", FakeProcessRunner::exited(0, kRules)}},
         {"pfctl -si", "grep Status: Enabled", "pfctl -sr", grepAddress},
         std::int64_t{0},
         {"connectWithPaths - - - isVPNFirewallEnabled", "firewallEnabled", kStatusOn}},
        {"isVPNFirewallEnabled, on but no rule holds the address",
         {"isVPNFirewallEnabled", "198.51.100.7"},
         {{"pfctl -si", FakeProcessRunner::exited(0, kStatusOn)},
          {"pfctl -sr", FakeProcessRunner::exited(0, kRules)},
          {grepAddress, FakeProcessRunner::exited(1)}},
         {"pfctl -si", "grep Status: Enabled", "pfctl -sr", grepAddress},
         std::int64_t{1},
         {"connectWithPaths - - - isVPNFirewallEnabled", "firewallEnabled", kStatusOn,
          "Enabled result: 0\n" + kRules + "Address present result: 1"}},
        {"isVPNFirewallEnabled, listing the rules fails",
         {"isVPNFirewallEnabled", "198.51.100.7"},
         {{"pfctl -si", FakeProcessRunner::exited(0, kStatusOn)},
          {"pfctl -sr", FakeProcessRunner::exited(1)}},
         {"pfctl -si", "grep Status: Enabled", "pfctl -sr"},
         std::int64_t{2},
         {"connectWithPaths - - - isVPNFirewallEnabled", "firewallEnabled", kStatusOn,
          "Enabled result: 0\nAddress present result: 2"}},
        {"unloadAndInstallHelper",
         {"unloadAndInstallHelper"},
         {},
         {"launchctl unload /x/daemons/com.volix.mac.helpertool.plist"},
         std::int64_t{0},
         {"connectWithPaths - - - unloadAndInstallHelper"}},
        {"unloadAndInstallHelper fails",
         {"unloadAndInstallHelper"},
         {{"launchctl unload /x/daemons/com.volix.mac.helpertool.plist", FakeProcessRunner::exited(113)}},
         {"launchctl unload /x/daemons/com.volix.mac.helpertool.plist"},
         std::int64_t{113},
         {"connectWithPaths - - - unloadAndInstallHelper"}},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeProcessRunner runner;
        for (const auto& [key, result] : c.script) {
            runner.script(key, result);
        }
        CommandDispatcher dispatcher(
            CommandDispatcher::Programs{"/x/pfctl", "/x/grep", "/x/launchctl", "/x/daemons"},
            AnchorWriter(m_anchorFolder, kAnchorName, FileTrust(::geteuid())), "1.0.0", runner, m_queue,
            m_log);
        auto sink = std::make_shared<RecordingSink>();
        dispatcher.dispatch(WireCodec::encodeStringArray(c.request), sink);
        EXPECT_EQ(runner.keys(), c.expectedRuns);
        EXPECT_EQ(sink->replies(), std::vector<ReplyValue>{c.expectedReply});
        EXPECT_EQ(sink->lines(), c.expectedLines);
    }
}

TEST_F(DispatcherFixture, StatusGrepsReadThePfctlOutputAndNothingElse) {
    m_runner.script("pfctl -si", FakeProcessRunner::exited(0, kStatusOn));
    m_runner.script("pfctl -sr", FakeProcessRunner::exited(0, kRules));
    send({"isVPNFirewallEnabled", "198.51.100.7"});
    const auto calls = m_runner.calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].program, "/x/pfctl");
    EXPECT_FALSE(calls[0].input.has_value());
    EXPECT_EQ(calls[1].program, "/x/grep");
    EXPECT_EQ(calls[1].input, kStatusOn);
    EXPECT_EQ(calls[3].program, "/x/grep");
    EXPECT_EQ(calls[3].input, kRules);
}

TEST_F(DispatcherFixture, EnableWritesTheRulesBeforeLoadingThem) {
    std::string contentAtLoad;
    m_runner.onRun([&] { contentAtLoad = readFile(anchorPath()); });
    const auto sink = send({"enableFirewall", kRules});
    EXPECT_EQ(sink->replies(), std::vector<ReplyValue>{std::int64_t{0}});
    EXPECT_EQ(readFile(anchorPath()), kRules);
    EXPECT_EQ(contentAtLoad, kRules);
}

TEST_F(DispatcherFixture, UnwritableAnchorFolderRefusesWithoutTouchingTheFilter) {
    ASSERT_EQ(::chmod(m_anchorFolder.c_str(), 0777), 0);
    const auto sink = send({"enableFirewall", kRules});
    EXPECT_EQ(sink->replies(), std::vector<ReplyValue>{std::int64_t{-1}});
    EXPECT_TRUE(m_runner.calls().empty()) << "no pfctl runs";
    EXPECT_EQ(sink->lines(),
              (std::vector<std::string>{"connectWithPaths - - - enableFirewall", "enableFirewall"}));
    EXPECT_EQ(readFile(anchorPath()), "");
}

TEST_F(DispatcherFixture, MalformedRequestsGetMinusOneAndRunNothing) {
    std::string u32Count;
    WireCodec::appendU32(u32Count, 3);
    const std::vector<std::pair<const char*, std::string>> payloads = {
        {"empty payload", ""},
        {"not an array", "getVersion"},
        {"three elements", WireCodec::encodeStringArray({"enableFirewall", "x", "y"})},
        {"count without elements", u32Count},
        {"empty array", WireCodec::encodeStringArray({})},
        {"unknown command", WireCodec::encodeStringArray({"reboot"})},
        {"different letter case", WireCodec::encodeStringArray({"GETVERSION"})},
        {"missing rule text", WireCodec::encodeStringArray({"enableFirewall"})},
        {"missing address", WireCodec::encodeStringArray({"isVPNFirewallEnabled"})},
        {"surplus argument", WireCodec::encodeStringArray({"disableFirewall", "now"})},
        {"address is an option", WireCodec::encodeStringArray({"isVPNFirewallEnabled", "--help"})},
        {"address is a pattern", WireCodec::encodeStringArray({"isVPNFirewallEnabled", "."})},
        {"address is a regular expression",
         WireCodec::encodeStringArray({"isVPNFirewallEnabled", "10.0.0.[0-9]"})},
        {"address with a second line",
         WireCodec::encodeStringArray({"isVPNFirewallEnabled", "10.0.0.1\nStatus"})},
    };
    for (const auto& [name, payload] : payloads) {
        SCOPED_TRACE(name);
        const auto sink = sendPayload(payload);
        EXPECT_EQ(sink->replies(), std::vector<ReplyValue>{std::int64_t{-1}});
    }
    EXPECT_TRUE(m_runner.calls().empty());
    EXPECT_EQ(readFile(anchorPath()), "") << "no anchor file was written";
}

// The helper's log at its usual level shows what each request ran and how
// that ended: a kill switch that would not turn off was a mystery without it.
TEST_F(DispatcherFixture, EachProgramRunIsLoggedWithItsExitStatusAtInfoLevel) {
    m_runner.script("pfctl -d", FakeProcessRunner::exited(1));
    m_runner.script("pfctl -si", FakeProcessRunner::exited(0, kStatusOff));
    m_runner.script("grep Status: Enabled", FakeProcessRunner::exited(1));
    send({"disableFirewall"});
    send({"isAnyFirewallEnabled"});
    EXPECT_EQ(m_log.lines(), (std::vector<std::string>{"@Helper pfctl -d ended with status 1",
                                                       "@Helper pfctl -si ended with status 0",
                                                       "@Helper grep Status: Enabled ended with status 1"}));
}

TEST_F(DispatcherFixture, RulesAndAddressesStayOutOfTheLog) {
    m_runner.script("pfctl -si", FakeProcessRunner::exited(0, kStatusOn));
    m_runner.script("pfctl -sr", FakeProcessRunner::exited(0, kRules));
    send({"enableFirewall", kRules});
    send({"isVPNFirewallEnabled", "198.51.100.7"});
    send({"isVPNFirewallEnabled", "203.0.113.99"});
    EXPECT_FALSE(m_log.mentions("198.51.100.7"));
    EXPECT_FALSE(m_log.mentions("203.0.113.99"));
    EXPECT_FALSE(m_log.mentions("block drop all"));
}

TEST_F(DispatcherFixture, ConcurrentRequestsRunOneAfterTheOther) {
    SerialQueue queue("com.keel.Helpertool");
    std::atomic<int> running{0};
    std::atomic<int> mostAtOnce{0};
    std::atomic<bool> allSent{false};
    FakeProcessRunner runner;
    runner.onRun([&] {
        const int now = ++running;
        mostAtOnce = std::max(mostAtOnce.load(), now);
        // Hold the first run until every request has been handed over, so
        // that a second worker, if there were one, would overlap it.
        while (!allSent) {
            std::this_thread::yield();
        }
        --running;
    });
    CommandDispatcher dispatcher(
        CommandDispatcher::Programs{"/x/pfctl", "/x/grep", "/x/launchctl", "/x/daemons"},
        AnchorWriter(m_anchorFolder, kAnchorName, FileTrust(::geteuid())), "1.0.0", runner, queue, m_log);
    std::vector<std::shared_ptr<RecordingSink>> sinks;
    for (const auto& request : std::vector<std::vector<std::string>>{{"enableFirewall", kRules},
                                                                     {"isAnyFirewallEnabled"},
                                                                     {"disableFirewall"},
                                                                     {"isAnyFirewallEnabled"}}) {
        sinks.push_back(std::make_shared<RecordingSink>());
        dispatcher.dispatch(WireCodec::encodeStringArray(request), sinks.back());
    }
    allSent = true;
    for (const auto& sink : sinks) {
        EXPECT_TRUE(sink->waitReply().has_value());
    }
    queue.finish();
    EXPECT_EQ(mostAtOnce.load(), 1);
    EXPECT_EQ(runner.keys(), (std::vector<std::string>{"pfctl -d", "pfctl -Fa -f " + anchorPath() + " -e",
                                                       "pfctl -si", "grep Status: Enabled", "pfctl -d",
                                                       "pfctl -si", "grep Status: Enabled"}));
}
