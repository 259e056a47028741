#include "KeelLogging.h"

Q_LOGGING_CATEGORY(lcKeel, "hv.keel", QtInfoMsg)
