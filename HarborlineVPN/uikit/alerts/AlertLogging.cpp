#include "AlertLogging.h"

Q_LOGGING_CATEGORY(lcAlerts, "hv.alerts", QtInfoMsg)
