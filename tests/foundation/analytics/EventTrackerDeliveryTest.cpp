#include "AnalyticsClient.h"
#include "AnalyticsClientTracking.h"
#include "AnalyticsTestStores.h"
#include "EventTracker.h"
#include "ManualClock.h"
#include "TestServer.h"
#include "WaitUntil.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

const QString Token = QStringLiteral("0123456789abcdef0123456789abcdef");

// Events tracked through EventTracker over the real analytics client, as
// they arrive at a local collection server.
class EventTrackerDeliveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.isListening());
        server.route("POST", "/track", ScriptedResponse::withStatus(200));
        client->setServerUrl(server.url("/track"));
        client->setSslConfiguration(TestServer::sslConfiguration());
        stores.signIn("vpn-user", 99);
        stores.defaults.setString("vpn-user.userTestGroup", "GroupA");
        stores.defaults.setString(AppPreferences::PreferredLanguageCodeKey, "fr");
    }

    EventTracker makeTracker() {
        return EventTracker(std::make_shared<AnalyticsClientTracking>(client), stores.appPreferences(),
                            stores.preservedPreferences(), stores.bundle, clock);
    }

    QJsonArray receivedEvents() {
        QJsonArray all;
        for (const RecordedRequest& request : server.requests()) {
            for (const QJsonValue& event : request.json().array()) {
                all.append(event);
            }
        }
        return all;
    }
    static QJsonObject propertiesOf(const QJsonValue& event) { return event.toObject().value("properties").toObject(); }

    AnalyticsTestStores stores;
    TestServer server;
    ManualClock clock{QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC)};
    std::shared_ptr<AnalyticsClient> client = std::make_shared<AnalyticsClient>(clock);
};

TEST_F(EventTrackerDeliveryTest, AnEnrichedBatchArrivesAtTheFlushInterval) {
    client->start(Token, 60s);
    stores.defaults.setString(AppPreferences::PublicIpAddressKey, "203.0.113.7");
    EventTracker tracker = makeTracker();
    tracker.identify("uuid-1", "vpn-user", TestGroup::GroupB);
    tracker.mixpanel().time(EventTracker::eventName(AnalyticsEvent::AppLocationLoadTime));
    clock.advance(2s);
    tracker.track(AnalyticsEvent::AppConnected, QVariantMap{{"protocol", "WireGuard"}, {"time", 1.0}});
    tracker.track(AnalyticsEvent::AppLocationLoadTime);

    clock.advance(60s);
    ASSERT_TRUE(server.waitForRequests(1));
    const QJsonArray events = receivedEvents();
    ASSERT_EQ(events.size(), 2);

    EXPECT_EQ(events.at(0).toObject().value("event").toString(), "app_connected");
    const QJsonObject connected = propertiesOf(events.at(0));
    EXPECT_EQ(connected.value("token").toString(), Token);
    EXPECT_EQ(connected.value("distinct_id").toString(), "uuid-1");
    EXPECT_EQ(connected.value("app_release_code").toString(), "DEVELOPMENT");
    EXPECT_EQ(connected.value("locale").toString(), "fr");
    EXPECT_EQ(connected.value("username").toString(), "vpn-user");
    EXPECT_EQ(connected.value("test_group").toString(), "GroupB") << "identify replaces the stored group";
    EXPECT_EQ(connected.value("protocol").toString(), "WireGuard");
    EXPECT_EQ(connected.value("ip").toString(), "203.0.113.7");
    EXPECT_FALSE(connected.value("$geolocate_ip").toBool());
    EXPECT_DOUBLE_EQ(connected.value("time").toDouble(), 1699920000.0);

    EXPECT_EQ(events.at(1).toObject().value("event").toString(), "app_location_load_time");
    EXPECT_DOUBLE_EQ(propertiesOf(events.at(1)).value("$duration").toDouble(), 2.0);
}

TEST_F(EventTrackerDeliveryTest, AfterTheLogOutResetTheNextTrackerRegistersAgain) {
    client->start(Token, 0ms);
    EventTracker tracker = makeTracker();
    tracker.identify("uuid-1", "vpn-user", TestGroup::GroupA);
    tracker.mixpanel().reset({});
    tracker.mixpanel().clearSuperProperties();
    tracker.track(AnalyticsEvent::AppLogout);
    makeTracker().track(AnalyticsEvent::AppLaunched);

    client->flush();
    ASSERT_TRUE(server.waitForRequests(1));
    const QJsonArray events = receivedEvents();
    ASSERT_EQ(events.size(), 2);
    const QJsonObject logout = propertiesOf(events.at(0));
    EXPECT_FALSE(logout.contains("username"));
    EXPECT_FALSE(logout.contains("app_release_code"));
    EXPECT_NE(logout.value("distinct_id").toString(), "uuid-1");
    const QJsonObject launched = propertiesOf(events.at(1));
    EXPECT_EQ(launched.value("app_release_code").toString(), "DEVELOPMENT");
    EXPECT_EQ(launched.value("test_group").toString(), "GroupA");
    EXPECT_EQ(launched.value("locale").toString(), "fr");
    EXPECT_FALSE(launched.contains("username"));
}

TEST_F(EventTrackerDeliveryTest, NothingIsSentWithoutAToken) {
    client->start(QString(), 60s);
    EventTracker tracker = makeTracker();
    tracker.track(AnalyticsEvent::AppLaunched);
    clock.advance(120s);
    client->flush();
    EXPECT_EQ(client->queuedEventCount(), 0);
    EXPECT_FALSE(client->isFlushing());
    EXPECT_EQ(server.requestCount(), 0);
}

}  // namespace
