#include "StoreLog.h"

Q_LOGGING_CATEGORY(lcStore, "hv.store", QtInfoMsg)
