#pragma once

#include <QLoggingCategory>

// "hv.tracking": event names and report outcomes; never property values,
// user names, tokens or the DSN.
Q_DECLARE_LOGGING_CATEGORY(lcFoundationAnalytics)
