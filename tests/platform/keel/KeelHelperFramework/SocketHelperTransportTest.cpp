// The socket transport's failure roads against scripted servers; the happy
// road against the real helper is in FirewallManagerIntegrationTest.
#include "SocketHelperTransport.h"

#include "EventLoopWait.h"
#include "FrameDecoder.h"
#include "TempDir.h"
#include "WireCodec.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using namespace hv::helper;
using namespace std::chrono_literals;

namespace {

// Listens on a socket and runs `serve` on the first connection, in a thread.
class ScriptedServer {
public:
    ScriptedServer(const std::string& path, std::function<void(int)> serve) {
        m_listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listener, 4);
        m_thread = std::thread([this, serve = std::move(serve)] {
            pollfd fd{m_listener, POLLIN, 0};
            if (::poll(&fd, 1, 10000) != 1) {
                return;
            }
            const int connection = ::accept(m_listener, nullptr, nullptr);
            serve(connection);
            ::close(connection);
        });
    }
    ~ScriptedServer() {
        m_thread.join();
        ::close(m_listener);
    }

private:
    int m_listener = -1;
    std::thread m_thread;
};

// Reads frames from `fd` until `count` have come or the client has gone.
std::vector<Frame> readFrames(int fd, std::size_t count, bool* sawEnd = nullptr) {
    FrameDecoder decoder(kMaxRequestPayload, {FrameType::Request});
    std::vector<Frame> frames;
    char buffer[4096];
    while (frames.size() < count || sawEnd != nullptr) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 10000) != 1) {
            break;
        }
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            if (sawEnd != nullptr) {
                *sawEnd = true;
            }
            break;
        }
        decoder.feed(buffer, static_cast<std::size_t>(n));
        while (auto frame = decoder.next()) {
            frames.push_back(*frame);
        }
    }
    return frames;
}

void write(int fd, const std::string& bytes) {
    ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

struct Outcome {
    int replies = 0;
    HelperReply reply;
    QStringList lines;
    bool early = false;
    bool sent = false; // send() has returned
};

// Sends and records what comes back; `early` is set when the reply arrived
// before send() returned.
void sendRecorded(SocketHelperTransport& transport, const QStringList& request, Outcome& outcome) {
    transport.send(
        request, [&outcome](const QString& line) { outcome.lines << line; },
        [&outcome](const HelperReply& reply) {
            ++outcome.replies;
            outcome.reply = reply;
            outcome.early = outcome.early || !outcome.sent;
        });
    outcome.sent = true;
}

class TransportTest : public ::testing::Test {
protected:
    std::string socketPath() const { return m_dir.file("helper.sock"); }
    hv::helpertest::TempDir m_dir;
};

} // namespace

TEST_F(TransportTest, NoHelperListeningFailsOnce) {
    SocketHelperTransport transport(QString::fromStdString(socketPath()));
    Outcome outcome;
    sendRecorded(transport, {QStringLiteral("getVersion")}, outcome);
    ASSERT_TRUE(waitForCondition([&] { return outcome.replies > 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(outcome.replies, 1);
    EXPECT_FALSE(outcome.early);
    EXPECT_EQ(outcome.reply.kind, HelperReply::Kind::Failed);
}

TEST_F(TransportTest, ServerThatMisbehavesFailsEveryWaitingRequest) {
    struct Case {
        const char* name;
        std::function<void(int)> serve;
    };
    const std::vector<Case> cases = {
        {"refuses the client by closing", [](int) {}},
        {"closes after reading the requests", [](int fd) { readFrames(fd, 2); }},
        {"sends a frame that cannot be decoded",
         [](int fd) {
             readFrames(fd, 2);
             write(fd, std::string("\0\0\0\1\1", 5));
             bool ended = false;
             readFrames(fd, 0, &ended); // until the client hangs up
         }},
        {"never answers",
         [](int fd) {
             bool ended = false;
             readFrames(fd, 2, &ended);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::unlink(socketPath().c_str());
        ScriptedServer server(socketPath(), c.serve);
        SocketHelperTransport transport(QString::fromStdString(socketPath()), 500ms);
        Outcome first;
        Outcome second;
        sendRecorded(transport, {QStringLiteral("isAnyFirewallEnabled")}, first);
        sendRecorded(transport, {QStringLiteral("disableFirewall")}, second);
        ASSERT_TRUE(waitForCondition([&] { return first.replies > 0 && second.replies > 0; }));
        QCoreApplication::processEvents();
        for (const Outcome* outcome : {&first, &second}) {
            EXPECT_EQ(outcome->replies, 1);
            EXPECT_FALSE(outcome->early);
            EXPECT_EQ(outcome->reply.kind, HelperReply::Kind::Failed);
        }
    }
}

TEST_F(TransportTest, AnswersAreMatchedToRequestsAndTheConnectionIsClosedAfterTheLast) {
    std::atomic<bool> sawEnd{false};
    std::vector<std::vector<std::string>> received;
    {
        ScriptedServer server(socketPath(), [&](int fd) {
            const auto frames = readFrames(fd, 2);
            for (const Frame& frame : frames) {
                received.push_back(
                    WireCodec::decodeStringArray(frame.payload, 1, 2).value_or(std::vector<std::string>{}));
            }
            if (frames.size() != 2) {
                return;
            }
            // Answer the second request first, with log lines for both in between.
            write(fd, WireCodec::encodeFrame(FrameType::LogLine, frames[1].id, "second line") +
                          WireCodec::encodeFrame(FrameType::LogLine, frames[0].id, "first line") +
                          WireCodec::encodeFrame(FrameType::Reply, frames[1].id,
                                                 WireCodec::encodeValue(std::string("1.0.0"))) +
                          WireCodec::encodeFrame(FrameType::LogLine, 999, "nobody's line") +
                          WireCodec::encodeFrame(FrameType::Reply, frames[0].id,
                                                 WireCodec::encodeValue(std::int64_t{1})));
            bool ended = false;
            readFrames(fd, 0, &ended);
            sawEnd = ended;
        });
        SocketHelperTransport transport(QString::fromStdString(socketPath()));
        Outcome first;
        Outcome second;
        sendRecorded(transport, {QStringLiteral("isVPNFirewallEnabled"), QStringLiteral("10.0.0.1")}, first);
        sendRecorded(transport, {QStringLiteral("getVersion")}, second);
        ASSERT_TRUE(waitForCondition([&] { return first.replies > 0 && second.replies > 0; }));
        EXPECT_TRUE(first.reply.isNumber(1));
        EXPECT_EQ(first.lines, QStringList{QStringLiteral("first line")});
        EXPECT_EQ(second.reply.kind, HelperReply::Kind::Text);
        EXPECT_EQ(second.reply.text, QStringLiteral("1.0.0"));
        EXPECT_EQ(second.lines, QStringList{QStringLiteral("second line")});
        ASSERT_TRUE(waitForCondition([&] { return sawEnd.load(); }))
            << "the transport hangs up when nothing waits";
    }
    EXPECT_EQ(received,
              (std::vector<std::vector<std::string>>{{"isVPNFirewallEnabled", "10.0.0.1"}, {"getVersion"}}));
}

TEST_F(TransportTest, RequestTooLargeForTheHelperIsNotSent) {
    SocketHelperTransport transport(QString::fromStdString(socketPath()));
    Outcome outcome;
    sendRecorded(transport, {QStringLiteral("enableFirewall"), QString(kMaxRequestPayload, QLatin1Char('x'))},
                 outcome);
    ASSERT_TRUE(waitForCondition([&] { return outcome.replies > 0; }));
    EXPECT_FALSE(outcome.early);
    EXPECT_EQ(outcome.reply.kind, HelperReply::Kind::Failed);
}
