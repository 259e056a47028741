#include "EngineLogging.h"

Q_LOGGING_CATEGORY(lcEngine, "hv.engine", QtInfoMsg)
