#include "AppLogging.h"

Q_LOGGING_CATEGORY(lcApp, "hv.app", QtInfoMsg)
