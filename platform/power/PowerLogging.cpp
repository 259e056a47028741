#include "PowerLogging.h"

Q_LOGGING_CATEGORY(lcPower, "hv.power", QtInfoMsg)
