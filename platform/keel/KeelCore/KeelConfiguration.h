#pragma once

#include <QString>

// What the application tells the SDK at set-up.
struct KeelConfiguration {
    bool vpnLogs = false;
    bool persistDetails = false;
    QString tunnelProviderId;    // the OpenVPN packet-tunnel extension
    QString wireGuardProviderId; // the WireGuard packet-tunnel extension
    QString appGroupId;          // the folder shared with the extensions

    bool operator==(const KeelConfiguration&) const = default;
};
