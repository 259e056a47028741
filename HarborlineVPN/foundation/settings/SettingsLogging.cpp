#include "SettingsLogging.h"

Q_LOGGING_CATEGORY(lcSettings, "hv.settings", QtInfoMsg)
