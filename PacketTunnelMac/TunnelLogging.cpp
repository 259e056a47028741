#include "TunnelLogging.h"

Q_LOGGING_CATEGORY(lcTunnel, "hv.tunnel", QtInfoMsg)
