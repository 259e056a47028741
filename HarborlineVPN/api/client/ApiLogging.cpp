#include "ApiLogging.h"

Q_LOGGING_CATEGORY(lcApi, "hv.api", QtInfoMsg)
