#include "LocationsLogging.h"

Q_LOGGING_CATEGORY(lcLocations, "harborline.locations", QtInfoMsg)
