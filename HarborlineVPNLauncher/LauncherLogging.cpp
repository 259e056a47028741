#include "LauncherLogging.h"

Q_LOGGING_CATEGORY(lcLauncher, "hv.launcher", QtInfoMsg)
