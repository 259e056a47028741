#include "SystemExtensionListener.h"

#include "EngineLogging.h"

#include <SystemExtensionStatus.h>

SystemExtensionListener::SystemExtensionListener(AppPreferences appPreference, BundleInfo bundle)
    : appPreference_(std::move(appPreference)),
      openVpnIdentifier_(bundle.value(QString::fromLatin1(BundleInfo::PacketTunnelIdentifierKey))),
      wireGuardIdentifier_(
          bundle.value(QString::fromLatin1(BundleInfo::WireguardPacketTunnelIdentifierKey))) {}

void SystemExtensionListener::systemExtensionStatusChanged(const QString& identifier, int status,
                                                           int errorCode) {
    const std::optional<SystemExtensionStatus> value = systemExtensionStatusFromRawValue(status);
    if (!value) {
        qCWarning(lcEngine).noquote()
            << "system extension" << identifier << "reported an unknown status" << status;
        return;
    }
    const char* statusKey = nullptr;
    const char* errorKey = nullptr;
    if (!identifier.isEmpty() && identifier == openVpnIdentifier_) {
        statusKey = AppPreferences::OpenVPNSystemExtensionStatusKey;
        errorKey = AppPreferences::OpenVPNSystemExtensionErrorCodeKey;
    } else if (!identifier.isEmpty() && identifier == wireGuardIdentifier_) {
        statusKey = AppPreferences::WgSystemExtensionStatusKey;
        errorKey = AppPreferences::WgSystemExtensionErrorCodeKey;
    } else {
        qCWarning(lcEngine).noquote()
            << "an outcome for an unknown system extension is dropped:" << identifier;
        return;
    }
    qCInfo(lcEngine).noquote() << "system extension" << identifier << "status" << status;
    appPreference_.setExtensionStatus(*value, QString::fromLatin1(statusKey));
    if (*value == SystemExtensionStatus::failed) {
        appPreference_.defaults().setInteger(QString::fromLatin1(errorKey), errorCode);
    }
}
