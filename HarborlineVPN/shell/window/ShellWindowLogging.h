#pragma once

#include <QLoggingCategory>

// Logging of the main window, its tab bar and screen container ("hv.shell.window").
Q_DECLARE_LOGGING_CATEGORY(lcShellWindow)
