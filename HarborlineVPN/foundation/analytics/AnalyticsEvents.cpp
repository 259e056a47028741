#include "AnalyticsEvents.h"

namespace AnalyticsEvents {

void trackFetchUserDetailsFailed(const EventTracker& tracker, const QString& reason, qint64 errorCode,
                                 const QString& method, const QString& action) {
    tracker.track(AnalyticsEvent::AppFailFetchUserDetails,
                  QVariantMap{{"reason", reason}, {"error_code", errorCode}, {"method", method}, {"action", action}});
}

void trackTopbarShown(const EventTracker& tracker, const QString& title, const QString& message,
                      const std::optional<QString>& primaryButtonTitle,
                      const std::optional<QString>& secondaryButtonTitle, bool closeable) {
    tracker.track(AnalyticsEvent::AppViewTopbar, QVariantMap{
                                                     {"message", title + ' ' + message},
                                                     {"primary_cta_title", primaryButtonTitle.value_or(QString())},
                                                     {"secondary_cta_title", secondaryButtonTitle.value_or(QString())},
                                                     {"persistent", closeable},
                                                 });
}

void trackRetryFetchUserDetails(const EventTracker& tracker, const QString& method, const QString& action) {
    track(tracker, AnalyticsEvent::AppClickRetryFetchUserDetails, QStringLiteral("method"), method, action);
}

void trackMigrationPopupShown(const EventTracker& tracker, const QString& loginVia, const QString& action) {
    track(tracker, AnalyticsEvent::AppViewMigrationPopup, QStringLiteral("login_via"), loginVia, action);
}

void trackMigrationProceeded(const EventTracker& tracker, const QString& loginVia, const QString& action) {
    track(tracker, AnalyticsEvent::AppProceedMigration, QStringLiteral("login_via"), loginVia, action);
}

void track(const EventTracker& tracker, AnalyticsEvent event, const QString& key, const QString& value,
           const QString& action) {
    tracker.track(event, QVariantMap{{key, value}, {"action", action}});
}

}  // namespace AnalyticsEvents
