#pragma once

#include "WebHostPolicy.h"

#include <QStringList>

// The sites the application's web views may show: the sign-in host, the
// API host, the account site, the company website and the members area
// (live chat lives there). Every other page opens in the user's browser.
struct ServiceWebHosts {
    static QStringList authorities();
    // A policy over authorities(); links elsewhere go to `openExternally`
    // (AlertEnvironment's openUrl when none is given).
    static WebHostPolicy policy(WebHostPolicy::OpenExternally openExternally = nullptr);
};
