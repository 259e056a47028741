#include "AnalyticsLog.h"

Q_LOGGING_CATEGORY(lcAnalytics, "hv.analytics", QtInfoMsg)
