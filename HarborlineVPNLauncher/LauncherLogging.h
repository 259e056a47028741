#pragma once

#include <QLoggingCategory>

// "hv.launcher": the launcher's decisions, paths and bundle identifiers.
Q_DECLARE_LOGGING_CATEGORY(lcLauncher)
