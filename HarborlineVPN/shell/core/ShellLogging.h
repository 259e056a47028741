#pragma once

#include <QLoggingCategory>

// The application shell: start-up, routing, update check, sign-out, core set-up.
Q_DECLARE_LOGGING_CATEGORY(lcShell)
