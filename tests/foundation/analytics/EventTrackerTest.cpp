#include "AnalyticsEvents.h"
#include "AnalyticsTestStores.h"
#include "EventTracker.h"
#include "ManualClock.h"
#include "RecordingEventTracking.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

struct OpaqueRecord {
    int value = 0;
};

}  // namespace

Q_DECLARE_METATYPE(OpaqueRecord)

namespace {

// 2023-11-14T22:13:20Z; its day starts at 1699920000.
const QDateTime Now = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
constexpr double StartOfDay = 1699920000.0;

class EventTrackerTest : public ::testing::Test {
protected:
    EventTracker makeTracker() {
        return EventTracker(library, stores.appPreferences(), stores.preservedPreferences(), stores.bundle, clock);
    }

    AnalyticsTestStores stores;
    ManualClock clock{Now};
    std::shared_ptr<RecordingEventTracking> library = std::make_shared<RecordingEventTracking>();
};

TEST_F(EventTrackerTest, BuildingATrackerRegistersReleaseCodeTestGroupAndLocale) {
    stores.signIn("vpn-user", 1);
    stores.defaults.setString("vpn-user.userTestGroup", "GroupB");
    stores.defaults.setString(AppPreferences::PreferredLanguageCodeKey, "de");

    makeTracker();

    EXPECT_EQ(library->registrations, 1);
    EXPECT_EQ(library->superProperties,
              (QVariantMap{{"app_release_code", "DEVELOPMENT"}, {"test_group", "GroupB"}, {"locale", "de"}}));
}

TEST_F(EventTrackerTest, ABundleWithoutReleaseCodeRegistersProduction) {
    QVariantMap values = AnalyticsTestStores::bundleValues();
    values.remove(BundleInfo::ReleaseCodeKey);
    EventTracker(library, stores.appPreferences(), stores.preservedPreferences(), BundleInfo(values), clock);

    EXPECT_EQ(library->superProperties.value("app_release_code"), "PRODUCTION");
    const QString group = library->superProperties.value("test_group").toString();
    EXPECT_TRUE(group == "GroupA" || group == "GroupB") << group.toStdString();
}

TEST_F(EventTrackerTest, EventsGoOutUnderTheirWireNames) {
    struct Case {
        AnalyticsEvent event;
        int id;
        const char* name;
    };
    const Case cases[] = {
        {AnalyticsEvent::AppLaunched, 0, "app_launched"},
        {AnalyticsEvent::AppResendCodeVerification, 39, "app_resend_code_verification"},
        {AnalyticsEvent::AppViewSessionPrompt, 55, "app_view_session_prompt"},
        {AnalyticsEvent::AppApiResponseTime, 25, "app_api_response_time"},
        {AnalyticsEvent::AppFailParseDislikeReasons, 127, "app_fail_parse_dislike_reasons"},
        {AnalyticsEvent::AppViewIntercom, 131, "app_view_intercom"},
        {AnalyticsEvent::AppViewTopbar, 164, "app_view_topbar"},
        {AnalyticsEvent::AppViewTroubleshootAppErrorScreen, 171, "app_view_troubleshoot_app_error_screen"},
    };
    EventTracker tracker = makeTracker();
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int>(c.event), c.id) << c.name;
        tracker.track(c.event);
        EXPECT_EQ(library->last().event, c.name);
    }
}

TEST_F(EventTrackerTest, EveryEventIdHasItsOwnAppName) {
    QSet<QString> names;
    int count = 0;
    for (int id = 0; id < 256; ++id) {
        const QString name = EventTracker::eventName(static_cast<AnalyticsEvent>(id));
        if (name.isEmpty()) {
            continue;
        }
        ++count;
        EXPECT_TRUE(name.startsWith("app_")) << id;
        names.insert(name);
    }
    EXPECT_EQ(names.size(), count);
    // The gaps in the table name no event, and tracking one sends nothing.
    EXPECT_TRUE(EventTracker::eventName(static_cast<AnalyticsEvent>(40)).isEmpty());
    EXPECT_TRUE(EventTracker::eventName(static_cast<AnalyticsEvent>(128)).isEmpty());
    makeTracker().track(static_cast<AnalyticsEvent>(200));
    EXPECT_TRUE(library->tracked.isEmpty());
}

TEST_F(EventTrackerTest, ConnectionEventsCarryTheStartOfTheirUtcDay) {
    EventTracker tracker = makeTracker();
    const AnalyticsEvent stamped[] = {
        AnalyticsEvent::AppConnected, AnalyticsEvent::AppDisconnected, AnalyticsEvent::AppUtc,
        AnalyticsEvent::AppConnect,   AnalyticsEvent::AppUtb,          AnalyticsEvent::AppTtc,
        AnalyticsEvent::AppCancelled,
    };
    for (AnalyticsEvent event : stamped) {
        tracker.track(event, QVariantMap{{"time", 5.0}, {"protocol", "WireGuard"}});
        const QVariantMap properties = library->last().properties.value();
        EXPECT_DOUBLE_EQ(properties.value("time").toDouble(), StartOfDay) << static_cast<int>(event);
        EXPECT_EQ(properties.value("protocol"), "WireGuard");
    }

    // The last second of the day still belongs to it.
    clock.advance(std::chrono::seconds(86400 - 80000 - 1));
    tracker.track(AnalyticsEvent::AppConnected);
    EXPECT_DOUBLE_EQ(library->last().properties->value("time").toDouble(), StartOfDay);
    clock.advance(std::chrono::seconds(1));
    tracker.track(AnalyticsEvent::AppConnected);
    EXPECT_DOUBLE_EQ(library->last().properties->value("time").toDouble(), StartOfDay + 86400);
}

TEST_F(EventTrackerTest, OtherEventsKeepTheCallersTime) {
    EventTracker tracker = makeTracker();
    tracker.track(AnalyticsEvent::AppLaunched, QVariantMap{{"time", 5.0}});
    EXPECT_EQ(library->last().properties, (QVariantMap{{"time", 5.0}}));
    tracker.track(AnalyticsEvent::AppLaunched);
    EXPECT_EQ(library->last().properties, QVariantMap());
}

TEST_F(EventTrackerTest, TheInstallEventCarriesTheInstallTimeOrNow) {
    stores.signIn("vpn-user", 1);
    EventTracker tracker = makeTracker();

    tracker.track(AnalyticsEvent::AppInstall, QVariantMap{{"time", 5.0}});
    EXPECT_EQ(library->last().properties->value("time").toDateTime(), Now);

    const QDateTime installed = QDateTime::fromSecsSinceEpoch(1600000000, Qt::UTC);
    stores.defaults.set("vpn-user.appInstallTime", installed);
    tracker.track(AnalyticsEvent::AppInstall);
    EXPECT_EQ(library->last().properties->value("time").toDateTime(), installed);
}

TEST_F(EventTrackerTest, AStoredPublicAddressGoesWithEveryEventInsteadOfGeolocation) {
    struct Case {
        const char* name;
        std::optional<QString> stored;
        QVariant expectedIp;
        bool expectedGeolocation;
    };
    const Case cases[] = {
        {"stored", QString("203.0.113.7"), QString("203.0.113.7"), false},
        {"absent", std::nullopt, QString("198.51.100.1"), true},
        {"empty", QString(""), QString("198.51.100.1"), true},
    };
    for (const Case& c : cases) {
        if (c.stored) {
            stores.defaults.setString(AppPreferences::PublicIpAddressKey, *c.stored);
        } else {
            stores.defaults.remove(AppPreferences::PublicIpAddressKey);
        }
        EventTracker tracker = makeTracker();
        tracker.track(AnalyticsEvent::AppLaunched, QVariantMap{{"ip", "198.51.100.1"}});
        EXPECT_EQ(library->last().properties->value("ip"), c.expectedIp) << c.name;
        EXPECT_EQ(library->last().useIpForGeolocation, c.expectedGeolocation) << c.name;
    }

    // No properties at all still gets the address.
    stores.defaults.setString(AppPreferences::PublicIpAddressKey, "203.0.113.7");
    makeTracker().track(AnalyticsEvent::AppLogout);
    EXPECT_EQ(library->last().properties, (QVariantMap{{"ip", "203.0.113.7"}}));
}

TEST_F(EventTrackerTest, AValueThatIsNoPropertyDropsAllProperties) {
    stores.defaults.setString(AppPreferences::PublicIpAddressKey, "203.0.113.7");
    makeTracker().track(AnalyticsEvent::AppConnected,
                        QVariantMap{{"server", QVariant::fromValue(OpaqueRecord{3})}, {"protocol", "IKEv2"}});
    EXPECT_EQ(library->last().event, "app_connected");
    EXPECT_FALSE(library->last().properties.has_value());
}

TEST_F(EventTrackerTest, IdentifyAttachesTheUserAndRegistersNameAndGroup) {
    EventTracker tracker = makeTracker();
    tracker.identify("uuid-1", "vpn-user", TestGroup::GroupA);
    EXPECT_EQ(library->identified, QStringList{"uuid-1"});
    EXPECT_TRUE(library->identifiedWithPeople);
    EXPECT_FALSE(library->hadCompletion);
    EXPECT_EQ(library->superProperties.value("username"), "vpn-user");
    EXPECT_EQ(library->superProperties.value("test_group"), "GroupA");
}

TEST_F(EventTrackerTest, SignInEventOperationsSendTheirProperties) {
    EventTracker tracker = makeTracker();
    struct Case {
        std::function<void()> send;
        const char* event;
        QVariantMap properties;
    };
    const Case cases[] = {
        {[&] { AnalyticsEvents::trackFetchUserDetailsFailed(tracker, "timeout", 504, "email", "login"); },
         "app_fail_fetch_user_details",
         {{"reason", "timeout"}, {"error_code", qint64(504)}, {"method", "email"}, {"action", "login"}}},
        {[&] { AnalyticsEvents::trackRetryFetchUserDetails(tracker, "email", "retry"); },
         "app_click_retry_fetch_user_details",
         {{"method", "email"}, {"action", "retry"}}},
        {[&] { AnalyticsEvents::trackMigrationPopupShown(tracker, "username", "shown"); },
         "app_view_migration_popup",
         {{"login_via", "username"}, {"action", "shown"}}},
        {[&] { AnalyticsEvents::trackMigrationProceeded(tracker, "username", "proceed"); },
         "app_proceed_migration",
         {{"login_via", "username"}, {"action", "proceed"}}},
        {[&] { AnalyticsEvents::trackTopbarShown(tracker, "Expired", "Renew now", "Renew", std::nullopt, true); },
         "app_view_topbar",
         {{"message", "Expired Renew now"},
          {"primary_cta_title", "Renew"},
          {"secondary_cta_title", ""},
          {"persistent", true}}},
        {[&] { AnalyticsEvents::trackTopbarShown(tracker, "T", "M", std::nullopt, std::nullopt, false); },
         "app_view_topbar",
         {{"message", "T M"}, {"primary_cta_title", ""}, {"secondary_cta_title", ""}, {"persistent", false}}},
    };
    for (const Case& c : cases) {
        c.send();
        EXPECT_EQ(library->last().event, c.event);
        EXPECT_EQ(library->last().properties, c.properties) << c.event;
    }
}

}  // namespace
