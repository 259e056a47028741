#include "UikitLogging.h"

Q_LOGGING_CATEGORY(lcUikit, "hv.uikit", QtInfoMsg)
