#pragma once

#include <QString>

// The service's web pages that alerts open (always with the application's
// query items, see appendingAppQueryItems()), on the build's sites.
struct AlertAddresses {
    static QString websiteHome();
    static QString pricing();
    static QString inviteFriend();
    static QString membersHome();
};
