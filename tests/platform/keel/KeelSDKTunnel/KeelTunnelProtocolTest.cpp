// The extension's socket server against a client end in the same process:
// requests, replies and the failures the protocol defines.
#include <KeelErrorCode.h>
#include <KeelTunnelChannel.h>
#include <KeelTunnelMessage.h>
#include <KeelTunnelOptions.h>
#include <KeelTunnelProviderServer.h>
#include <ManualClock.h>
#include <WaitUntil.h>

#include <QLocalSocket>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// Echoes application messages (twice over when asked to, to check that the
// server answers once), and records stops and wakes.
class RecordingProvider : public KeelPacketTunnelProvider {
public:
    explicit RecordingProvider(Clock& clock) : KeelPacketTunnelProvider(clock) {}

    void stopTunnel(KeelStopReason reason, Completion completion) override {
        stopReasons.push_back(reason);
        KeelPacketTunnelProvider::stopTunnel(reason, std::move(completion));
    }
    void handleAppMessage(const QByteArray& message, MessageCompletion completion) override {
        if (!completion)
            return;
        completion(message);
        if (answerTwice)
            completion(QByteArrayLiteral("second answer"));
    }
    void wake() override { ++wakes; }

    std::vector<KeelStopReason> stopReasons;
    int wakes = 0;
    bool answerTwice = false;
};

class KeelTunnelProtocolTest : public ::testing::Test {
protected:
    void SetUp() override {
        int fds[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
        auto owned = std::make_unique<RecordingProvider>(clock);
        provider = owned.get();
        server = std::make_unique<KeelTunnelProviderServer>(std::move(owned), new KeelTunnelChannel(fds[0]));
        client = std::make_unique<KeelTunnelChannel>(fds[1]);
        QObject::connect(client.get(), &KeelTunnelChannel::messageReceived,
                         [this](const QJsonObject& message) { received.append(message); });
    }

    // Sends a request and waits for the reply with its id.
    QJsonObject exchange(const QJsonObject& request) {
        const qint64 id = KeelTunnelMessage::idOf(request).value_or(-1);
        EXPECT_TRUE(client->send(request));
        QJsonObject reply;
        EXPECT_TRUE(waitUntil([&]() {
            for (const QJsonObject& message : received) {
                if (KeelTunnelMessage::idOf(message) == id) {
                    reply = message;
                    return true;
                }
            }
            return false;
        }));
        return reply;
    }

    static std::optional<int> errorCode(const QJsonObject& reply) {
        bool ok = false;
        const auto error = KeelTunnelMessage::errorOf(reply, &ok);
        EXPECT_TRUE(ok);
        return error ? std::optional<int>(error->code) : std::nullopt;
    }

    // Starts the tunnel and waits for the start's reply.
    void startTunnel() {
        ASSERT_TRUE(client->send(KeelTunnelMessage::start(1, startOptions())));
        ASSERT_TRUE(
            waitUntil([&]() { return provider->status() == KeelPacketTunnelProvider::Status::Starting; }));
        clock.advance(500ms);
        ASSERT_TRUE(waitUntil([&]() { return received.size() == 1; }));
        ASSERT_EQ(errorCode(received[0]), std::nullopt);
    }

    QVariantMap startOptions() const {
        return {{KeelTunnelOptions::ServerAddress, QStringLiteral("198.18.0.1")},
                {KeelTunnelOptions::Protocol, QStringLiteral("WireGuard")},
                {KeelTunnelOptions::ConnectDelayMs, 500}};
    }

    ManualClock clock;
    RecordingProvider* provider = nullptr;
    std::unique_ptr<KeelTunnelProviderServer> server;
    std::unique_ptr<KeelTunnelChannel> client;
    QList<QJsonObject> received;
};

} // namespace

TEST_F(KeelTunnelProtocolTest, StartIsAnsweredWhenTheTunnelIsUp) {
    ASSERT_TRUE(client->send(KeelTunnelMessage::start(1, startOptions())));
    ASSERT_TRUE(
        waitUntil([&]() { return provider->status() == KeelPacketTunnelProvider::Status::Starting; }));
    EXPECT_TRUE(received.isEmpty());
    EXPECT_EQ(provider->startOptions().value(KeelTunnelOptions::ServerAddress).toString(),
              QStringLiteral("198.18.0.1"));

    clock.advance(500ms);
    ASSERT_TRUE(waitUntil([&]() { return !received.isEmpty(); }));
    EXPECT_EQ(KeelTunnelMessage::typeOf(received[0]), KeelTunnelMessage::Reply);
    EXPECT_EQ(KeelTunnelMessage::idOf(received[0]), 1);
    EXPECT_EQ(errorCode(received[0]), std::nullopt);
    EXPECT_EQ(provider->status(), KeelPacketTunnelProvider::Status::Running);
}

TEST_F(KeelTunnelProtocolTest, StartErrorsPassThroughWithTheirCode) {
    QVariantMap failing = startOptions();
    failing.insert(KeelTunnelOptions::SimulatedStartError, 5028);
    ASSERT_TRUE(client->send(KeelTunnelMessage::start(1, failing)));
    ASSERT_TRUE(
        waitUntil([&]() { return provider->status() == KeelPacketTunnelProvider::Status::Starting; }));
    clock.advance(500ms);
    ASSERT_TRUE(waitUntil([&]() { return !received.isEmpty(); }));
    EXPECT_EQ(errorCode(received[0]), 5028);
}

TEST_F(KeelTunnelProtocolTest, StopSleepWakeAndMessagesReachTheProvider) {
    startTunnel();

    const QJsonObject echo = exchange(KeelTunnelMessage::appMessage(2, QByteArray("\x00\x01ping", 6)));
    bool ok = false;
    EXPECT_EQ(KeelTunnelMessage::dataOf(echo, &ok), QByteArray("\x00\x01ping", 6));
    const QJsonObject empty = exchange(KeelTunnelMessage::appMessage(3, QByteArray()));
    EXPECT_EQ(KeelTunnelMessage::dataOf(empty, &ok), QByteArray());

    EXPECT_EQ(errorCode(exchange(KeelTunnelMessage::sleep(4))), std::nullopt);
    ASSERT_TRUE(client->send(KeelTunnelMessage::wake()));
    EXPECT_EQ(errorCode(exchange(KeelTunnelMessage::stop(5, KeelStopReason::UserInitiated))), std::nullopt);
    EXPECT_EQ(provider->wakes, 1);
    ASSERT_EQ(provider->stopReasons.size(), 1U);
    EXPECT_EQ(provider->stopReasons[0], KeelStopReason::UserInitiated);
    EXPECT_EQ(provider->status(), KeelPacketTunnelProvider::Status::Stopped);
    // The wake notice got no reply: one reply per request.
    EXPECT_EQ(received.size(), 5);
}

TEST_F(KeelTunnelProtocolTest, BadRequestsGetAnErrorReply) {
    struct Case {
        const char* name;
        QJsonObject request;
    };
    QJsonObject oldVersion = KeelTunnelMessage::start(2, startOptions());
    oldVersion.insert(QStringLiteral("version"), 99);
    QJsonObject noOptions = KeelTunnelMessage::start(3, {});
    noOptions.remove(QStringLiteral("options"));
    QJsonObject badReason = KeelTunnelMessage::stop(4, KeelStopReason::None);
    badReason.insert(QStringLiteral("reason"), 42);
    QJsonObject badData = KeelTunnelMessage::appMessage(5, "x");
    badData.insert(QStringLiteral("data"), QStringLiteral("not*base64!"));
    QJsonObject noData = KeelTunnelMessage::appMessage(6, "x");
    noData.remove(QStringLiteral("data"));
    const Case cases[] = {
        {"unknown type",
         QJsonObject{{QStringLiteral("type"), QStringLiteral("reboot")}, {QStringLiteral("id"), 1}}},
        {"unsupported version", oldVersion},
        {"start without options", noOptions},
        {"unknown stop reason", badReason},
        {"message with bad base64", badData},
        {"message without data", noData},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(errorCode(exchange(c.request)), KeelErrorCode::InvalidRequest);
    }
    EXPECT_EQ(provider->status(), KeelPacketTunnelProvider::Status::Stopped);
    EXPECT_TRUE(client->isOpen());
}

TEST_F(KeelTunnelProtocolTest, ARequestWithoutAnIdClosesTheConnection) {
    int finished = 0;
    QObject::connect(server.get(), &KeelTunnelProviderServer::finished, [&]() { ++finished; });
    ASSERT_TRUE(client->send(QJsonObject{{QStringLiteral("type"), QStringLiteral("sleep")}}));
    ASSERT_TRUE(waitUntil([&]() { return !client->isOpen(); }));
    EXPECT_TRUE(received.isEmpty());
    EXPECT_EQ(finished, 1);
}

TEST_F(KeelTunnelProtocolTest, AProviderAnsweringTwiceStillGivesOneReply) {
    provider->answerTwice = true;
    exchange(KeelTunnelMessage::appMessage(1, "once"));
    exchange(KeelTunnelMessage::sleep(2)); // anything sent in between has arrived by now
    ASSERT_EQ(received.size(), 2);
    bool ok = false;
    EXPECT_EQ(KeelTunnelMessage::dataOf(received[0], &ok), QByteArray("once"));
}

TEST_F(KeelTunnelProtocolTest, TheSdkLettingGoStopsTheTunnelAndFinishesTheServer) {
    ASSERT_TRUE(client->send(KeelTunnelMessage::start(1, startOptions())));
    ASSERT_TRUE(
        waitUntil([&]() { return provider->status() == KeelPacketTunnelProvider::Status::Starting; }));
    int finished = 0;
    QObject::connect(server.get(), &KeelTunnelProviderServer::finished, [&]() { ++finished; });
    client->close();
    ASSERT_TRUE(waitUntil([&]() { return finished == 1; }));
    EXPECT_EQ(provider->status(), KeelPacketTunnelProvider::Status::Stopped);
    ASSERT_EQ(provider->stopReasons.size(), 1U);
    EXPECT_EQ(provider->stopReasons[0], KeelStopReason::None);
}

TEST_F(KeelTunnelProtocolTest, AProviderCancelReachesTheSdkAsANotice) {
    startTunnel();
    provider->cancelTunnelWithError(KeelError::make(5031, QStringLiteral("server gone")));
    ASSERT_TRUE(waitUntil([&]() { return received.size() == 2; }));
    EXPECT_EQ(KeelTunnelMessage::typeOf(received[1]), KeelTunnelMessage::Cancelled);
    EXPECT_EQ(errorCode(received[1]), 5031);
}
