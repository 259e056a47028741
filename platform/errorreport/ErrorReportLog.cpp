#include "ErrorReportLog.h"

Q_LOGGING_CATEGORY(lcErrorReport, "hv.errorreport", QtInfoMsg)
