#pragma once

#include <QLoggingCategory>

// Logging of the user record ("hv.user"); debug is off by default. Lines name
// keys, never their values: no password, token or e-mail is ever logged.
Q_DECLARE_LOGGING_CATEGORY(lcUser)
