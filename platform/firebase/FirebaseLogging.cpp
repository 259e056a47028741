#include "FirebaseLogging.h"

Q_LOGGING_CATEGORY(lcFirebase, "hv.firebase", QtInfoMsg)
