#pragma once

#include <QLoggingCategory>

// The engine's log ("hv.engine"); debug lines are off by default. Never a
// password, token, key or e-mail address in a line.
Q_DECLARE_LOGGING_CATEGORY(lcEngine)
