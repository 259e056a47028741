#pragma once

#include <QLoggingCategory>

// Logging of the program itself: start-up, quit, the launcher and wake
// ("hv.app"); debug is off by default.
Q_DECLARE_LOGGING_CATEGORY(lcApp)
