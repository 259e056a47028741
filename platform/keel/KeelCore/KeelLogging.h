#pragma once

#include <QLoggingCategory>

// The logging category of the VPN SDK stand-in ("hv.keel"). Debug output is
// off by default. Nothing secret (passwords, keys) is ever written to it.
Q_DECLARE_LOGGING_CATEGORY(lcKeel)
