#pragma once

#include <QLoggingCategory>

// "hv.keychain": item keys may be logged, secret values never.
Q_DECLARE_LOGGING_CATEGORY(lcKeychain)
