#include "ShellWindowLogging.h"

Q_LOGGING_CATEGORY(lcShellWindow, "hv.shell.window", QtInfoMsg)
