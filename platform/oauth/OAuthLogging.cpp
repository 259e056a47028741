#include "OAuthLogging.h"

Q_LOGGING_CATEGORY(lcOAuth, "hv.oauth", QtInfoMsg)
