#pragma once

#include <QLoggingCategory>

// Logging of the UI kit ("hv.uikit"); debug is off by default.
Q_DECLARE_LOGGING_CATEGORY(lcUikit)
