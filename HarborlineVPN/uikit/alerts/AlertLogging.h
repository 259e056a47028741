#pragma once

#include <QLoggingCategory>

// Logging of the alerts ("hv.alerts"); debug is off by default.
Q_DECLARE_LOGGING_CATEGORY(lcAlerts)
