// The helper executable over its socket, with the stand-in programs.
#include "HelperClient.h"
#include "HelperFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace hv::helper;
using namespace hv::helpertest;
using namespace std::chrono_literals;

namespace {

class HelperProcessTest : public ::testing::Test {
protected:
    HelperProcessTest() : m_helper(m_dir) {}

    TempDir m_dir;
    HelperFixture m_helper;
};

bool contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

} // namespace

TEST_F(HelperProcessTest, AnswersAnAllowedClient) {
    ASSERT_TRUE(m_helper.start()) << m_helper.output();
    HelperClient client;
    ASSERT_TRUE(client.connectTo(m_helper.socketPath()));
    const auto version = client.request(request("getVersion"));
    EXPECT_EQ(version.reply, ReplyValue{std::string("1.0.0")});
    EXPECT_EQ(version.logLines,
              (std::vector<std::string>{"connectWithPaths - - - getVersion",
                                        "connectWithPaths - - - CFBundleShortVersionString "}));
    const auto any = client.request(request("isAnyFirewallEnabled"));
    EXPECT_EQ(any.reply, ReplyValue{std::int64_t{1}});
    EXPECT_TRUE(contains(any.logLines, "Any enabled result: 1\n"));
    const std::string out = m_helper.output();
    EXPECT_NE(out.find("@Helper Init"), std::string::npos);
    EXPECT_NE(out.find("@Helper listener(_ listener: NSXPCListener"), std::string::npos);
    EXPECT_NE(out.find("@Helper self.isValid(connection YES"), std::string::npos);
}

TEST_F(HelperProcessTest, MalformedRequestsAreAnsweredAndTheConnectionStays) {
    ASSERT_TRUE(m_helper.start()) << m_helper.output();
    HelperClient client;
    ASSERT_TRUE(client.connectTo(m_helper.socketPath()));
    const std::vector<std::pair<const char*, std::string>> payloads = {
        {"garbage payload", "\xff\xfe garbage"},
        {"empty payload", ""},
        {"unknown command", WireCodec::encodeStringArray({"getversion"})},
        {"missing argument", WireCodec::encodeStringArray({"enableFirewall"})},
        {"hostile address", WireCodec::encodeStringArray({"isVPNFirewallEnabled", "--help"})},
    };
    std::uint32_t id = 100;
    for (const auto& [name, payload] : payloads) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(client.sendRaw(WireCodec::encodeFrame(FrameType::Request, ++id, payload)));
        EXPECT_EQ(client.waitFor(id).reply, ReplyValue{std::int64_t{-1}});
    }
    EXPECT_EQ(client.request(request("getVersion")).reply, ReplyValue{std::string("1.0.0")});
}

TEST_F(HelperProcessTest, UndecodableStreamsAreCutOffAndTheHelperGoesOn) {
    ASSERT_TRUE(m_helper.start()) << m_helper.output();
    std::string tooLong;
    WireCodec::appendU32(tooLong, static_cast<std::uint32_t>(kFrameHeaderSize + kMaxRequestPayload + 1));
    tooLong += '\x01';
    const std::vector<std::pair<const char*, std::string>> streams = {
        {"frame over the size cap", tooLong},
        {"frame of the helper's own type", WireCodec::encodeFrame(FrameType::Reply, 5, "n")},
        {"length shorter than the header", std::string("\0\0\0\2\1\0", 6)},
    };
    for (const auto& [name, bytes] : streams) {
        SCOPED_TRACE(name);
        HelperClient client;
        ASSERT_TRUE(client.connectTo(m_helper.socketPath()));
        ASSERT_TRUE(client.sendRaw(bytes));
        EXPECT_EQ(client.waitFor(0).reply, ReplyValue{std::int64_t{-1}});
        EXPECT_TRUE(client.waitClosed());
    }
    HelperClient fresh;
    ASSERT_TRUE(fresh.connectTo(m_helper.socketPath()));
    EXPECT_EQ(fresh.request(request("getVersion")).reply, ReplyValue{std::string("1.0.0")});
}

TEST_F(HelperProcessTest, LinesAndRepliesGoOnlyToTheAsker) {
    ASSERT_TRUE(m_helper.start()) << m_helper.output();
    HelperClient first;
    HelperClient last;
    ASSERT_TRUE(first.connectTo(m_helper.socketPath()));
    ASSERT_TRUE(last.connectTo(m_helper.socketPath()));
    // The same request id on both connections: each gets its own answer.
    ASSERT_TRUE(last.sendRequest(1, request("getVersion")));
    ASSERT_TRUE(first.sendRequest(1, request("isAnyFirewallEnabled")));
    const auto firstAnswer = first.waitFor(1);
    const auto lastAnswer = last.waitFor(1);
    EXPECT_EQ(firstAnswer.reply, ReplyValue{std::int64_t{1}});
    EXPECT_TRUE(contains(firstAnswer.logLines, "anyFirewallEnabled"));
    EXPECT_EQ(lastAnswer.reply, ReplyValue{std::string("1.0.0")});
    EXPECT_FALSE(contains(lastAnswer.logLines, "anyFirewallEnabled"));
    EXPECT_EQ(lastAnswer.logLines.size(), 2u);
}

TEST_F(HelperProcessTest, EndsAfterItsLastClientHasGone) {
    ASSERT_TRUE(m_helper.start()) << m_helper.output();
    auto first = std::make_unique<HelperClient>();
    HelperClient second;
    ASSERT_TRUE(first->connectTo(m_helper.socketPath()));
    ASSERT_TRUE(second.connectTo(m_helper.socketPath()));
    ASSERT_EQ(first->request(request("getVersion")).reply, ReplyValue{std::string("1.0.0")});
    first.reset();
    EXPECT_FALSE(m_helper.process().waitExit(HelperFixture::kQuitInterval * 3).has_value())
        << "a client is still connected";
    EXPECT_EQ(second.request(request("getVersion")).reply, ReplyValue{std::string("1.0.0")});

    second.close();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(m_helper.process().waitExit(10s), 0) << m_helper.output();
    EXPECT_LT(std::chrono::steady_clock::now() - start, HelperFixture::kQuitInterval * 5);
    EXPECT_NE(m_helper.output().find("@Helper Main Running"), std::string::npos);
}

TEST_F(HelperProcessTest, ClientsOutsideTheAllowListAreRefused) {
    const std::string listed = m_dir.file("listed-probe");
    const std::string unlisted = m_dir.file("unlisted-probe");
    const std::string writable = m_dir.file("writable-probe");
    ASSERT_TRUE(copyFile(HV_HELPER_PROBE, listed, 0755));
    ASSERT_TRUE(copyFile(HV_HELPER_PROBE, unlisted, 0755));
    ASSERT_TRUE(copyFile(HV_HELPER_PROBE, writable, 0777));
    ASSERT_TRUE(m_helper.start({listed, writable, trustedSelfExecutable()})) << m_helper.output();
    // Held open so that the helper does not end between the probes.
    HelperClient keepAlive;
    ASSERT_TRUE(keepAlive.connectTo(m_helper.socketPath()));

    struct Case {
        std::string program;
        int status;
        const char* output;
    };
    for (const Case& c :
         {Case{listed, 0, "reply: '1.0.0'"}, Case{unlisted, 3, "closed"}, Case{writable, 3, "closed"}}) {
        SCOPED_TRACE(c.program);
        int status = -1;
        const std::string out = m_helper.probe(c.program, {"getVersion"}, &status);
        EXPECT_EQ(status, c.status);
        EXPECT_NE(out.find(c.output), std::string::npos) << out;
    }
    const std::string out = m_helper.output();
    EXPECT_NE(out.find("@Helper self.isValid(connection false"), std::string::npos);
    EXPECT_NE(
        out.find(
            "@CODESIGN Code signing check failed with error: the peer's executable is not an allowed client"),
        std::string::npos);
    EXPECT_NE(out.find("@CODESIGN Code signing check failed with error: the client executable is writable"),
              std::string::npos);
}

TEST_F(HelperProcessTest, EmptyAllowListRefusesEveryone) {
    ASSERT_TRUE(m_helper.start({})) << m_helper.output();
    HelperClient client;
    ASSERT_TRUE(client.connectTo(m_helper.socketPath()));
    client.sendRequest(1, request("getVersion"));
    EXPECT_FALSE(client.waitFor(1).reply.has_value());
    EXPECT_TRUE(client.waitClosed());
    EXPECT_TRUE(m_helper.process().running()) << "a refused client neither ends nor hurts the helper";
}

TEST_F(HelperProcessTest, ConfigurationOthersCanWriteStopsTheHelper) {
    EXPECT_FALSE(m_helper.start({trustedSelfExecutable()}, 0666));
    EXPECT_EQ(m_helper.process().waitExit(10s), 1);
    EXPECT_NE(m_helper.output().find("@Helper configuration refused"), std::string::npos);
}

TEST_F(HelperProcessTest, TakesTheSocketSystemdPasses) {
    ASSERT_TRUE(m_helper.start()) << m_helper.output(); // writes the configuration; this instance is not used
    const std::string path = m_dir.file("activated.sock");
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    // LISTEN_PID must name the helper itself: a shell sets it and becomes the helper.
    HelperProcess activated("/bin/sh",
                            {"-c", "LISTEN_PID=$$ LISTEN_FDS=1 exec \"$0\" \"$@\"", HV_HELPERTOOL, "--config",
                             m_helper.configPath(), "--quit-check-interval-ms", "300", "--no-polkit"},
                            m_dir.file("activated.out"), listener);
    ::close(listener);
    ASSERT_TRUE(waitForOutput(m_dir.file("activated.out"), "@Helper run"))
        << readFile(m_dir.file("activated.out"));
    {
        HelperClient client;
        ASSERT_TRUE(client.connectTo(path));
        EXPECT_EQ(client.request(request("getVersion")).reply, ReplyValue{std::string("1.0.0")});
    }
    EXPECT_EQ(activated.waitExit(10s), 0) << readFile(m_dir.file("activated.out"));
}

TEST_F(HelperProcessTest, WithoutAPassedSocketItDoesNotStart) {
    ASSERT_TRUE(m_helper.start()) << m_helper.output();
    HelperProcess bare(HV_HELPERTOOL, {"--config", m_helper.configPath()}, m_dir.file("bare.out"));
    EXPECT_EQ(bare.waitExit(10s), 1);
    EXPECT_NE(readFile(m_dir.file("bare.out")).find("@Helper no listening socket"), std::string::npos);
}
