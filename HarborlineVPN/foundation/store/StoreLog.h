#pragma once

#include <QLoggingCategory>

// Log category of the data store; debug output is off by default.
Q_DECLARE_LOGGING_CATEGORY(lcStore)
