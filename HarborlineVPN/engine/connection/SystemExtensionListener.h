#pragma once

#include <AppPreferences.h>
#include <BundleInfo.h>
#include <KeelSystemExtensionDelegate.h>

#include <QString>

// The SDK's system-extension delegate: stores each activation outcome. The
// OpenVPN extension ("Packet Tunnel Identifier") goes to
// "AppPreference.openVPNSystemExtensionStatus", the WireGuard extension
// ("Wireguard Packet Tunnel Identifier") to "AppPreference.wgSystemExtensionStatus",
// both through AppPreferences::setExtensionStatus(), which posts
// "ExtensionStatusChanged". A failed activation (status 4) also stores its
// error code right after the status. Other identifiers and statuses outside
// 0 to 4 are logged and dropped.
class SystemExtensionListener final : public KeelSystemExtensionDelegate {
public:
    SystemExtensionListener(AppPreferences appPreference, BundleInfo bundle);

    void systemExtensionStatusChanged(const QString& identifier, int status, int errorCode) override;

private:
    AppPreferences appPreference_;
    QString openVpnIdentifier_;
    QString wireGuardIdentifier_;
};
