#pragma once

#include "AnalyticsEvent.h"
#include "AppPreferences.h"
#include "BundleInfo.h"
#include "Clock.h"
#include "EventTracking.h"
#include "PreservedPreferences.h"
#include "TestGroup.h"

#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

// Sends the application's analytics events.
//
// A caller names an event by its id and gives its properties; the tracker
// adds what depends on the event (the day stamp of the connection events,
// the install time) and the stored public IP address, and hands the event to
// the analytics library under its wire name. Building a tracker registers
// the super-properties "app_release_code", "test_group" and "locale" that
// the library adds to every later event.
//
// Trackers are cheap and hold no state of their own: build one where it is
// needed (makeDefault()), use it from any thread, drop it. All of them share
// the library's main instance.
class EventTracker {
public:
    EventTracker(std::shared_ptr<EventTracking> mixpanel, AppPreferences appPreference,
                 PreservedPreferences preservedPreference, BundleInfo bundle = BundleInfo::main(),
                 Clock& clock = Clock::defaultClock());

    // Over the analytics main instance and new stores over the standard user
    // defaults.
    static EventTracker makeDefault();

    // The library instance, for identification, timed events and the reset
    // at log-out.
    EventTracking& mixpanel() const { return *mixpanel_; }
    const AppPreferences& appPreference() const { return appPreference_; }
    const PreservedPreferences& preservedPreference() const { return preservedPreference_; }

    // The event's name on the wire ("app_launched", ...): for timed events
    // (mixpanel().time(...)). Empty for an id that names no event.
    static QString eventName(AnalyticsEvent event);

    // Sends `event`; none means no properties. Entries the tracker sets
    // ("time", "ip") replace the caller's. When any value is not an
    // analytics property value, the event goes out without properties.
    void track(AnalyticsEvent event, const std::optional<QVariantMap>& properties = std::nullopt) const;

    // Attaches later events to `distinctId` and registers "username" and
    // "test_group" as super-properties.
    void identify(const QString& distinctId, const QString& username, TestGroup testGroup) const;

private:
    std::shared_ptr<EventTracking> mixpanel_;
    AppPreferences appPreference_;
    PreservedPreferences preservedPreference_;
    Clock* clock_;
};
