#include "DBusLogging.h"

Q_LOGGING_CATEGORY(lcDBus, "hv.dbus", QtInfoMsg)
