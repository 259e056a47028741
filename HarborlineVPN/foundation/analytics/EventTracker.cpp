#include "EventTracker.h"

#include "AnalyticsClientTracking.h"
#include "AnalyticsProperties.h"
#include "FoundationAnalyticsLogging.h"

#include <QDateTime>
#include <QTimeZone>

namespace {

// Connection events carry the day they happened on, not the moment.
bool isDayStamped(AnalyticsEvent event) {
    switch (event) {
    case AnalyticsEvent::AppConnected:
    case AnalyticsEvent::AppDisconnected:
    case AnalyticsEvent::AppUtc:
    case AnalyticsEvent::AppConnect:
    case AnalyticsEvent::AppUtb:
    case AnalyticsEvent::AppTtc:
    case AnalyticsEvent::AppCancelled:
        return true;
    default:
        return false;
    }
}

// 00:00 UTC of the UTC day of `moment`, in seconds since 1970.
double startOfUtcDay(const QDateTime& moment) {
    const QDateTime midnight(moment.toUTC().date(), QTime(0, 0), QTimeZone::utc());
    return static_cast<double>(midnight.toSecsSinceEpoch());
}

}  // namespace

EventTracker::EventTracker(std::shared_ptr<EventTracking> mixpanel, AppPreferences appPreference,
                           PreservedPreferences preservedPreference, BundleInfo bundle, Clock& clock)
    : mixpanel_(std::move(mixpanel)),
      appPreference_(std::move(appPreference)),
      preservedPreference_(std::move(preservedPreference)),
      clock_(&clock) {
    mixpanel_->registerSuperProperties({
        {"app_release_code", bundle.releaseCode()},
        {"test_group", rawValue(preservedPreference_.userTestGroup())},
        {"locale", appPreference_.preferredLanguageCode()},
    });
}

EventTracker EventTracker::makeDefault() {
    return EventTracker(std::make_shared<AnalyticsClientTracking>(), AppPreferences(), PreservedPreferences());
}

void EventTracker::track(AnalyticsEvent event, const std::optional<QVariantMap>& properties) const {
    const QString name = eventName(event);
    if (name.isEmpty()) {
        qCWarning(lcFoundationAnalytics) << "no event with id" << static_cast<int>(event);
        return;
    }
    QVariantMap values = properties.value_or(QVariantMap());

    if (isDayStamped(event)) {
        values.insert("time", startOfUtcDay(clock_->now()));
    } else if (event == AnalyticsEvent::AppInstall) {
        values.insert("time", appPreference_.appInstallTime().value_or(clock_->now()));
    }

    const QString publicIp =
        appPreference_.defaults().string(QString::fromLatin1(AppPreferences::PublicIpAddressKey)).value_or(QString());
    if (!publicIp.isEmpty()) {
        values.insert("ip", publicIp);
        mixpanel_->setUseIPAddressForGeoLocation(false);
    } else {
        mixpanel_->setUseIPAddressForGeoLocation(true);
    }

    const std::optional<QVariantMap> converted = AnalyticsProperties::convert(values);
    if (!converted) {
        qCInfo(lcFoundationAnalytics) << name << "sent without properties: a value is not a property value";
    }
    mixpanel_->track(name, converted);
}

void EventTracker::identify(const QString& distinctId, const QString& username, TestGroup testGroup) const {
    mixpanel_->identify(distinctId, true, {});
    mixpanel_->registerSuperProperties({{"username", username}, {"test_group", rawValue(testGroup)}});
}
