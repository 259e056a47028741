#pragma once

#include <QLoggingCategory>

// "hv.analytics": event names and counts may be logged, property values and
// tokens never.
Q_DECLARE_LOGGING_CATEGORY(lcAnalytics)
