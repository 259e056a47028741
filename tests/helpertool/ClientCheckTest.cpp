// Who may talk to the helper: polkit's answer for the connecting process,
// the sender of every request, and the replies every accepted request is owed.
#include "HelperClient.h"
#include "HelperFixture.h"
#include "HelperOptions.h"
#include "PrivateBus.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>
#include <unistd.h>

using namespace hv::helper;
using namespace hv::helpertest;
using namespace std::chrono_literals;

namespace {

class HelperClientCheckTest : public ::testing::Test {
protected:
    HelperClientCheckTest() : m_helper(m_dir) {}

    TempDir m_dir;
    HelperFixture m_helper;
};

std::string ownStartTime() {
    std::ifstream stat("/proc/self/stat");
    const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22; ++i) {
        fields >> field;
    }
    return field;
}

std::string frameText(const Frame& frame) {
    const auto value = WireCodec::decodeValue(frame.payload);
    std::string text = std::to_string(frame.id) + ":";
    if (frame.type == FrameType::LogLine) {
        return text + "log";
    }
    if (value && std::holds_alternative<std::int64_t>(*value)) {
        return text + std::to_string(std::get<std::int64_t>(*value));
    }
    return text + "text";
}

// The replies among `frames`, as "id:value", in order.
std::vector<std::string> replies(const std::vector<Frame>& frames) {
    std::vector<std::string> out;
    for (const Frame& frame : frames) {
        if (frame.type == FrameType::Reply) {
            out.push_back(frameText(frame));
        }
    }
    return out;
}

} // namespace

TEST_F(HelperClientCheckTest, PolkitDecidesBeforeTheAllowList) {
    const PrivateBus bus(m_dir);
    if (bus.address().empty()) {
        if (bus.mayBeSkipped()) {
            GTEST_SKIP() << "dbus-daemon is not installed";
        }
        FAIL() << "the private bus did not start";
    }
    struct Case {
        const char* answer; // of the fake authority; empty: no authority on the bus
        bool admitted;
        const char* logged;
    };
    const Case cases[] = {
        {"yes", true, "@Helper self.isValid(connection YES"},
        {"no", false, "@Helper authorisation refused: not authorised"},
        {"error", false, "@Helper authorisation refused: the authorisation service failed"},
        {"", false, "@Helper authorisation refused: the authorisation service failed"},
    };
    m_helper.usePolkitBus(bus.address());
    ASSERT_TRUE(m_helper.start()) << m_helper.output();
    // Admitted clients stay connected, so that the helper does not end between the cases.
    std::vector<std::unique_ptr<HelperClient>> admitted;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        const std::string record = m_dir.file(std::string("asked-") + c.answer);
        std::unique_ptr<HelperProcess> authority;
        if (*c.answer != '\0') {
            const std::string out = m_dir.file(std::string("authority-") + c.answer);
            authority = std::make_unique<HelperProcess>(HV_FAKE_POLKIT_AUTHORITY,
                                                        std::vector<std::string>{bus.address(), c.answer, record},
                                                        out);
            ASSERT_TRUE(waitForOutput(out, "ready")) << readFile(out);
        }
        auto client = std::make_unique<HelperClient>();
        ASSERT_TRUE(client->connectTo(m_helper.socketPath()));
        const auto answer = client->request(request("getVersion"));
        if (c.admitted) {
            EXPECT_EQ(answer.reply, ReplyValue{std::string("1.0.0")});
            admitted.push_back(std::move(client));
        } else {
            EXPECT_FALSE(answer.reply.has_value());
            EXPECT_TRUE(client->waitClosed());
        }
        EXPECT_NE(m_helper.output().find(c.logged), std::string::npos) << m_helper.output();
        if (authority) {
            // The subject: this very process, by pid and start time, and the helper's action.
            const std::string expected = "unix-process\t" + std::to_string(::getpid()) + "\t" + ownStartTime() +
                                         "\t" + std::to_string(::getuid()) + "\tcom.volix.mac.helpertool.firewall\n";
            EXPECT_EQ(readFile(record), expected);
        }
        // The next case's authority takes the name over.
        authority.reset();
    }
}

TEST_F(HelperClientCheckTest, ARequestSentByAForkedChildIsRefused) {
    // The connecting process replaces itself with an allowed program while its
    // child, which holds the same socket, sends the request.
    const std::string probe = m_dir.file("probe");
    ASSERT_TRUE(copyFile(HV_HELPER_PROBE, probe, 0755));
    ASSERT_TRUE(m_helper.start({"/usr/bin/sleep", trustedSelfExecutable()})) << m_helper.output();
    HelperClient keepAlive;
    ASSERT_TRUE(keepAlive.connectTo(m_helper.socketPath()));
    ASSERT_EQ(keepAlive.request(request("getVersion")).reply, ReplyValue{std::string("1.0.0")});

    // Held still so that it looks at the client only after the exec.
    ASSERT_EQ(::kill(m_helper.process().pid(), SIGSTOP), 0);
    const std::string out = m_dir.file("forked.out");
    HelperProcess client(probe, {"--fork-then-exec", "/usr/bin/sleep", m_helper.socketPath(), "disableFirewall"},
                         out);
    const bool sent = waitForOutput(out, "sent");
    ASSERT_EQ(::kill(m_helper.process().pid(), SIGCONT), 0);
    ASSERT_TRUE(sent) << readFile(out);
    ASSERT_TRUE(waitForOutput(out, "reply:")) << readFile(out);
    EXPECT_NE(readFile(out).find("reply: -1"), std::string::npos) << readFile(out);
    EXPECT_EQ(m_helper.tools().pfctlCalls(), "") << "the refused request ran nothing";
    const std::string log = m_helper.output();
    EXPECT_NE(log.find("@Helper self.isValid(connection YES"), std::string::npos) << "the sleep was let in";
    EXPECT_NE(log.find("@Helper request refused: it was not sent by the process that connected"),
              std::string::npos)
        << log;
}

TEST_F(HelperClientCheckTest, ARequestSentAfterTheClientRanAnotherProgramIsRefused) {
    // An allowed client is answered, then replaces itself with a program that
    // is not allowed, which sends over the same connection as the same pid.
    const std::string listed = m_dir.file("listed-probe");
    const std::string unlisted = m_dir.file("unlisted-probe");
    ASSERT_TRUE(copyFile(HV_HELPER_PROBE, listed, 0755));
    ASSERT_TRUE(copyFile(HV_HELPER_PROBE, unlisted, 0755));
    ASSERT_TRUE(m_helper.start({listed, trustedSelfExecutable()})) << m_helper.output();
    const std::string outFile = m_dir.file("then-exec.out");
    HelperProcess probe(listed, {"--then-exec", unlisted, m_helper.socketPath(), "getVersion"}, outFile);
    EXPECT_EQ(probe.waitExit(20s), 0);
    const std::string out = readFile(outFile);
    const std::size_t first = out.find("reply: '1.0.0'");
    ASSERT_NE(first, std::string::npos) << out;
    EXPECT_NE(out.find("reply: -1", first), std::string::npos) << out;
    EXPECT_NE(m_helper.output().find("@Helper request refused: the sender is no longer an allowed client"),
              std::string::npos)
        << m_helper.output();
}

TEST_F(HelperClientCheckTest, EveryRequestIsAnsweredBeforeACutOff) {
    ASSERT_TRUE(m_helper.start()) << m_helper.output();
    const std::string broken = WireCodec::encodeFrame(FrameType::Reply, 5, "n"); // a type clients may not send
    const std::string first = WireCodec::encodeFrame(FrameType::Request, 1,
                                                     WireCodec::encodeStringArray({"isAnyFirewallEnabled"}));
    const std::string second =
        WireCodec::encodeFrame(FrameType::Request, 2, WireCodec::encodeStringArray({"getVersion"}));
    struct Case {
        const char* name;
        bool sameWrite; // else the broken frame follows once the first request is under way
    };
    // Held open so that the helper does not end between the cases.
    HelperClient keepAlive;
    ASSERT_TRUE(keepAlive.connectTo(m_helper.socketPath()));
    for (const Case& c : {Case{"same write", true}, Case{"later write", false}}) {
        SCOPED_TRACE(c.name);
        HelperClient client;
        ASSERT_TRUE(client.connectTo(m_helper.socketPath()));
        if (c.sameWrite) {
            ASSERT_TRUE(client.sendRaw(first + second + broken));
        } else {
            ASSERT_TRUE(client.sendRaw(first + second));
            // A client may break its stream while its requests are still running.
            std::this_thread::sleep_for(300ms);
            ASSERT_TRUE(client.sendRaw(broken));
        }
        const std::vector<Frame> frames = client.framesUntilClosed();
        const std::vector<std::string> got = replies(frames);
        ASSERT_EQ(got.size(), 3u);
        EXPECT_EQ(got.back(), "0:-1") << "the cut-off comes last";
        EXPECT_NE(std::find(got.begin(), got.end(), "1:1"), got.end());
        EXPECT_NE(std::find(got.begin(), got.end(), "2:text"), got.end());
    }
}

TEST_F(HelperClientCheckTest, AClientThatStopsSendingStillGetsItsReplies) {
    ASSERT_TRUE(m_helper.start()) << m_helper.output();
    HelperClient client;
    ASSERT_TRUE(client.connectTo(m_helper.socketPath()));
    ASSERT_TRUE(client.sendRequest(1, request("isAnyFirewallEnabled")));
    ASSERT_TRUE(client.sendRequest(2, request("getVersion")));
    ASSERT_TRUE(client.shutdownSending());
    const std::vector<std::string> got = replies(client.framesUntilClosed());
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NE(std::find(got.begin(), got.end(), "1:1"), got.end());
    EXPECT_NE(std::find(got.begin(), got.end(), "2:text"), got.end());
    EXPECT_EQ(m_helper.process().waitExit(10s), 0) << "the helper ends after its last client";
}

TEST(HelperOptions, DevelopmentOnlyOptionsAreRefusedByAProductionBuild) {
    struct Case {
        std::vector<std::string> arguments;
        bool development;
        bool production;
    };
    const Case cases[] = {
        {{}, true, true},
        {{"--no-polkit"}, true, false},
        {{"--polkit-bus", "unix:path=/tmp/bus"}, true, false},
        {{"--no-polkit", "--polkit-bus", "unix:path=/tmp/bus"}, false, false},
        {{"--polkit-bus"}, false, false},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(HelperOptions::parse(c.arguments, &error, false).has_value(), c.development) << error;
        EXPECT_EQ(HelperOptions::parse(c.arguments, &error, true).has_value(), c.production) << error;
    }
    std::string error;
    const auto defaults = HelperOptions::parse({}, &error, true);
    ASSERT_TRUE(defaults);
    EXPECT_TRUE(defaults->polkit);
    EXPECT_FALSE(defaults->polkitBus);
    EXPECT_EQ(defaults->configPath, HelperOptions::defaultConfigPath());
}
