#include "AuthLogging.h"

Q_LOGGING_CATEGORY(lcAuth, "hv.auth", QtInfoMsg)
