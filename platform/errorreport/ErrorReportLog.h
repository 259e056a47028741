#pragma once

#include <QLoggingCategory>

// "hv.errorreport": report ids and outcomes may be logged; the DSN, its key,
// user data and report contents never.
Q_DECLARE_LOGGING_CATEGORY(lcErrorReport)
