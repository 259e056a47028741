#pragma once

#include "AnalyticsEvent.h"
#include "EventTracker.h"

#include <QString>

#include <optional>

// The sign-in side's event operations. Each sends one event through the
// tracker it is given (the sign-in service's own).
namespace AnalyticsEvents {

// 136 "app_fail_fetch_user_details": "reason", "error_code" (a number),
// "method", "action".
void trackFetchUserDetailsFailed(const EventTracker& tracker, const QString& reason, qint64 errorCode,
                                 const QString& method, const QString& action);

// 164 "app_view_topbar" for a notification bar: "message" is its title, a
// space and its message; the button titles go as "primary_cta_title" and
// "secondary_cta_title" (empty when the button is absent); "persistent" is
// the bar's closeable flag.
void trackTopbarShown(const EventTracker& tracker, const QString& title, const QString& message,
                      const std::optional<QString>& primaryButtonTitle,
                      const std::optional<QString>& secondaryButtonTitle, bool closeable);

// 137 "app_click_retry_fetch_user_details": "method", "action".
void trackRetryFetchUserDetails(const EventTracker& tracker, const QString& method, const QString& action);
// 30 "app_view_migration_popup": "login_via", "action".
void trackMigrationPopupShown(const EventTracker& tracker, const QString& loginVia, const QString& action);
// 31 "app_proceed_migration": "login_via", "action".
void trackMigrationProceeded(const EventTracker& tracker, const QString& loginVia, const QString& action);

// `event` with exactly two text properties: `key` = `value` and "action".
void track(const EventTracker& tracker, AnalyticsEvent event, const QString& key, const QString& value,
           const QString& action);

}  // namespace AnalyticsEvents
