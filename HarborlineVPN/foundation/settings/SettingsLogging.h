#pragma once

#include <QLoggingCategory>

// Logging of the settings stores ("hv.settings"); debug is off by default.
// Lines name keys and reasons, never stored values.
Q_DECLARE_LOGGING_CATEGORY(lcSettings)
