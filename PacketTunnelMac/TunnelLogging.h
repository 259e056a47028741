#pragma once

#include <QLoggingCategory>

// "hv.tunnel": the extension's start and end; never tunnel options or
// message contents.
Q_DECLARE_LOGGING_CATEGORY(lcTunnel)
