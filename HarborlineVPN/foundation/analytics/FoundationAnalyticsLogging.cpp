#include "FoundationAnalyticsLogging.h"

Q_LOGGING_CATEGORY(lcFoundationAnalytics, "hv.tracking", QtInfoMsg)
