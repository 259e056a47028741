#include "AccountScreensLogging.h"

Q_LOGGING_CATEGORY(lcAccountScreens, "harborline.account.screens")
