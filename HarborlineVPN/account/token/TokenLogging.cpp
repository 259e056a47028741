#include "TokenLogging.h"

Q_LOGGING_CATEGORY(lcToken, "hv.token", QtInfoMsg)
