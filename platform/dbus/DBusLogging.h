#pragma once

#include <QLoggingCategory>

// "hv.dbus": bus names, notification names and objects may be logged.
Q_DECLARE_LOGGING_CATEGORY(lcDBus)
