#include "AnalyticsClient.h"
#include "ManualClock.h"
#include "TestServer.h"
#include "WaitUntil.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace std::chrono_literals;

namespace {

constexpr auto FlushInterval = std::chrono::seconds(60);
const QString Token = QStringLiteral("0123456789abcdef0123456789abcdef");

class AnalyticsClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.isListening());
        server.route("POST", "/track", ScriptedResponse::withStatus(200));
        client.setServerUrl(server.url("/track"));
        client.setSslConfiguration(TestServer::sslConfiguration());
    }

    // The events of the index-th batch the server received.
    QJsonArray batch(int index) const { return server.requests().at(index).json().array(); }
    static QJsonObject propertiesOf(const QJsonValue& event) { return event.toObject().value("properties").toObject(); }

    bool flushAndWaitUntilIdle() {
        client.flush();
        return waitUntil([&] { return !client.isFlushing(); });
    }

    TestServer server;
    ManualClock clock;
    AnalyticsClient client{clock};
};

TEST_F(AnalyticsClientTest, TheFlushTimerPostsTheQueueAsOneBatch) {
    client.start(Token, FlushInterval);
    client.registerSuperProperties({{"locale", "en"}, {"test_group", "GroupA"}});
    client.identify("user-1");
    client.track("app_launched", {{"n", 1}, {"test_group", "GroupB"}});
    client.track("app_logout");

    clock.advance(FlushInterval - 1s);
    EXPECT_FALSE(client.isFlushing());
    EXPECT_EQ(client.queuedEventCount(), 2);

    clock.advance(1s);
    ASSERT_TRUE(server.waitForRequests(1));
    const RecordedRequest request = server.requests().first();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/track");
    EXPECT_EQ(request.header("Content-Type"), "application/json");

    const QJsonArray events = batch(0);
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(events.at(0).toObject().value("event").toString(), "app_launched");
    EXPECT_EQ(events.at(1).toObject().value("event").toString(), "app_logout");
    const QJsonObject first = propertiesOf(events.at(0));
    EXPECT_EQ(first.value("token").toString(), Token);
    EXPECT_EQ(first.value("distinct_id").toString(), "user-1");
    EXPECT_EQ(first.value("locale").toString(), "en");
    EXPECT_EQ(first.value("test_group").toString(), "GroupB") << "event properties win over super-properties";
    EXPECT_EQ(first.value("n").toInt(), 1);
    EXPECT_DOUBLE_EQ(first.value("time").toDouble(), 1700000000.0);
    EXPECT_FALSE(first.value("$insert_id").toString().isEmpty());
    EXPECT_NE(first.value("$insert_id"), propertiesOf(events.at(1)).value("$insert_id"));
    EXPECT_EQ(propertiesOf(events.at(1)).value("test_group").toString(), "GroupA");

    ASSERT_TRUE(waitUntil([&] { return !client.isFlushing(); }));
    EXPECT_EQ(client.queuedEventCount(), 0);
}

TEST_F(AnalyticsClientTest, NothingIsKeptOrSentWithoutAToken) {
    AnalyticsClient neverStarted(clock);
    neverStarted.setServerUrl(server.url("/track"));
    neverStarted.track("app_launched");
    neverStarted.flush();
    EXPECT_EQ(neverStarted.queuedEventCount(), 0);

    client.start(Token, FlushInterval);
    client.track("app_launched");
    client.start(QString(), FlushInterval);  // the token goes: so does the queue
    client.track("app_logout");
    EXPECT_EQ(client.queuedEventCount(), 0);
    clock.advance(FlushInterval * 2);
    client.flush();

    EXPECT_FALSE(client.isFlushing());
    EXPECT_FALSE(neverStarted.isFlushing());
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(AnalyticsClientTest, ABatchThatFailsIsSentAgainAndARefusedOneIsDropped) {
    std::atomic<int> answer{503};
    server.route("POST", "/track", [&](const RecordedRequest&) { return ScriptedResponse::withStatus(answer); });
    client.start(Token, 0ms);
    client.track("app_connect");

    ASSERT_TRUE(flushAndWaitUntilIdle());
    ASSERT_EQ(server.requestCount(), 1);
    EXPECT_EQ(client.queuedEventCount(), 1) << "a 503 keeps the batch";

    client.track("app_connected");
    answer = 200;
    ASSERT_TRUE(flushAndWaitUntilIdle());
    ASSERT_EQ(server.requestCount(), 2);
    const QJsonArray resent = batch(1);
    ASSERT_EQ(resent.size(), 2);
    EXPECT_EQ(resent.at(0).toObject().value("event").toString(), "app_connect") << "kept events go first";
    EXPECT_EQ(propertiesOf(resent.at(0)).value("$insert_id"), propertiesOf(batch(0).at(0)).value("$insert_id"));
    EXPECT_EQ(client.queuedEventCount(), 0);

    answer = 400;
    client.track("app_disconnected");
    ASSERT_TRUE(flushAndWaitUntilIdle());
    EXPECT_EQ(server.requestCount(), 3);
    EXPECT_EQ(client.queuedEventCount(), 0) << "a refused batch is not sent again";
}

TEST_F(AnalyticsClientTest, ALongQueueGoesOutInBatchesOfFifty) {
    client.start(Token, 0ms);
    for (int i = 0; i < 120; ++i) {
        client.track("app_ping_time", {{"i", i}});
    }
    client.flush();
    ASSERT_TRUE(server.waitForRequests(3));
    ASSERT_TRUE(waitUntil([&] { return !client.isFlushing(); }));
    EXPECT_EQ(batch(0).size(), 50);
    EXPECT_EQ(batch(1).size(), 50);
    EXPECT_EQ(batch(2).size(), 20);
    EXPECT_EQ(propertiesOf(batch(2).at(19)).value("i").toInt(), 119);
}

TEST_F(AnalyticsClientTest, EventTimeDurationAndGeolocationFlag) {
    client.start(Token, 0ms);
    client.time("app_location_load_time");
    clock.advance(1500ms);
    client.track("app_location_load_time");
    client.track("app_location_load_time");  // the timer was used up
    client.track("app_install", {{"time", QDateTime::fromSecsSinceEpoch(1600000000, Qt::UTC)}});
    client.setUseIPAddressForGeoLocation(false);
    client.track("app_connected", {{"time", 1699920000.0}});
    client.track("app_launched", {{"time", "not a moment"}});
    client.track("app_launched", {{"time", QVariant()}});

    client.flush();
    ASSERT_TRUE(server.waitForRequests(1));
    const QJsonArray events = batch(0);
    ASSERT_EQ(events.size(), 6);
    EXPECT_DOUBLE_EQ(propertiesOf(events.at(0)).value("$duration").toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(propertiesOf(events.at(0)).value("time").toDouble(), 1700000001.5);
    EXPECT_FALSE(propertiesOf(events.at(1)).contains("$duration"));
    EXPECT_DOUBLE_EQ(propertiesOf(events.at(2)).value("time").toDouble(), 1600000000.0);
    EXPECT_DOUBLE_EQ(propertiesOf(events.at(3)).value("time").toDouble(), 1699920000.0);
    EXPECT_DOUBLE_EQ(propertiesOf(events.at(4)).value("time").toDouble(), 1700000001.5);
    EXPECT_DOUBLE_EQ(propertiesOf(events.at(5)).value("time").toDouble(), 1700000001.5);
    EXPECT_TRUE(propertiesOf(events.at(2)).value("$geolocate_ip").toBool());
    EXPECT_FALSE(propertiesOf(events.at(3)).value("$geolocate_ip").toBool());
}

TEST_F(AnalyticsClientTest, ResetForgetsTheUserButSendsWhatWasQueued) {
    client.start(Token, 0ms);
    client.identify("user-1");
    client.registerSuperProperties({{"username", "alice"}});
    client.time("app_ping_time");
    client.track("app_logout");
    bool completed = false;
    client.reset([&] { completed = true; });
    EXPECT_TRUE(completed);
    client.track("app_ping_time");

    EXPECT_TRUE(client.currentSuperProperties().isEmpty());
    const QString anonymous = client.distinctId();
    EXPECT_FALSE(anonymous.isEmpty());
    EXPECT_NE(anonymous, "user-1");

    client.flush();
    ASSERT_TRUE(server.waitForRequests(1));
    const QJsonArray events = batch(0);
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(propertiesOf(events.at(0)).value("distinct_id").toString(), "user-1");
    EXPECT_EQ(propertiesOf(events.at(0)).value("username").toString(), "alice");
    EXPECT_EQ(propertiesOf(events.at(1)).value("distinct_id").toString(), anonymous);
    EXPECT_FALSE(propertiesOf(events.at(1)).contains("username"));
    EXPECT_FALSE(propertiesOf(events.at(1)).contains("$duration"));
}

TEST_F(AnalyticsClientTest, ValuesThatAreNotPropertiesAreLeftOut) {
    client.start(Token, 0ms);
    client.registerSuperProperties({{"bytes", QByteArray("x")}, {"ok", 1}});
    client.track("app_launched", {{"raw", QByteArray("y")}, {"fine", "yes"}});
    client.flush();
    ASSERT_TRUE(server.waitForRequests(1));
    const QJsonObject properties = propertiesOf(batch(0).at(0));
    EXPECT_FALSE(properties.contains("bytes"));
    EXPECT_FALSE(properties.contains("raw"));
    EXPECT_EQ(properties.value("ok").toInt(), 1);
    EXPECT_EQ(properties.value("fine").toString(), "yes");
}

TEST_F(AnalyticsClientTest, EventsFromOtherThreadsAreSentByTheClientsThread) {
    client.start(Token, 0ms);
    std::thread worker([&] {
        for (int i = 0; i < 10; ++i) {
            client.track("app_api_response_time", {{"i", i}});
        }
        client.flush();
    });
    worker.join();
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(batch(0).size(), 10);
}

TEST(AnalyticsMainInstance, InitializeStartsTheOneSharedInstanceAndKeepsItsState) {
    auto replacement = std::make_shared<AnalyticsClient>();
    AnalyticsClient::setMainInstance(replacement);
    EXPECT_EQ(AnalyticsClient::mainInstance(), replacement);
    EXPECT_FALSE(replacement->hasToken());

    auto started = AnalyticsClient::initialize(Token, std::chrono::seconds(60));
    EXPECT_EQ(started, replacement);
    EXPECT_TRUE(started->hasToken());
    started->registerSuperProperties({{"locale", "en"}});
    AnalyticsClient::initialize(Token, std::chrono::seconds(60));
    EXPECT_EQ(AnalyticsClient::mainInstance()->currentSuperProperties().value("locale"), "en");
    EXPECT_EQ(started->serverUrl(), AnalyticsClient::defaultServerUrl());

    AnalyticsClient::setMainInstance(nullptr);
    EXPECT_NE(AnalyticsClient::mainInstance(), replacement) << "a new instance is made on next use";
}

}  // namespace
