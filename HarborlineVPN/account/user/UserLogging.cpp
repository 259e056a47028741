#include "UserLogging.h"

Q_LOGGING_CATEGORY(lcUser, "hv.user", QtInfoMsg)
