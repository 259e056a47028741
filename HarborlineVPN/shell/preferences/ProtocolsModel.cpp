#include "ProtocolsModel.h"

#include "TunnelActivity.h"

#include <Alert.h>
#include <AnalyticsEvent.h>
#include <ConnectRefusalAlerts.h>
#include <SettingsAlerts.h>

ProtocolsModel::ProtocolsModel(PreservedPreferences preferences, AppPreferences appPreferences, Keel keel,
                               EventTracker eventTracker, std::shared_ptr<AlertPresenting> alerts)
    : m_preferences(std::move(preferences)), m_appPreferences(std::move(appPreferences)), m_keel(std::move(keel)),
      m_eventTracker(std::move(eventTracker)), m_alerts(std::move(alerts)) {}

void ProtocolsModel::setSelectedProtocol(VPNProtocol protocol) {
    m_preferences.setSelectedProtocol(protocol);
    if (m_keel.keelManager().getCurrentVPNStatus() != KeelVPNStatus::Connected) {
        return;
    }
    PreservedPreferences preferences = m_preferences;
    changeProtocolWithReconnect(protocol, [preferences, protocol](bool apply) mutable {
        if (apply) {
            preferences.setSelectedProtocol(protocol);
        }
    });
}

void ProtocolsModel::changeProtocolWithReconnect(VPNProtocol protocol, Completion completion) {
    const std::optional<LastConnection> last = m_appPreferences.lastConnection();
    if (!last || !last->server) {
        // Nothing to go back to: the change applies to the next connection.
        completion(true);
        return;
    }
    const auto& protocols = last->server->protocols;
    const char* messageKey = protocols && !protocols->contains(protocol)
                                 ? "alert.protocol.change.reconnect.not.supported.message"
                                 : "alert.protocol.change.reconnect.message";
    std::optional<AlertDescription> alert = SettingsAlerts().protocolChangeReconnect(
        m_window, QString::fromLatin1(messageKey), m_eventTracker, *last->server, last->connectVia,
        KeelTypes::SelectedInterfaceScreen::ConnectionProtocol, last->selectedInterface, m_preferences,
        [](bool) {});
    if (!alert) {
        completion(false);
        return;
    }
    // Every answer completes: yes stores first and then re-dials, anything
    // else (no, or the alert ended by the application) declines.
    alert->answer = [keel = m_keel, alerts = m_alerts, last = *last,
                     completion = std::move(completion)](int response) {
        const bool yes = response == AlertDescription::FirstButton;
        completion(yes);
        if (yes) {
            reconnect(keel, alerts, last);
        }
    };
    Alert(m_alerts).show(std::move(*alert));
}

void ProtocolsModel::reconnect(const Keel& keel, const std::shared_ptr<AlertPresenting>& alerts,
                               const LastConnection& last) {
    Keel::ConnectRequest request;
    request.server = last.server;
    request.connectVia = last.connectVia;
    request.screen = KeelTypes::SelectedInterfaceScreen::ConnectionProtocol;
    request.initiatedBy = KeelTypes::ConnectionInitiatedBy::User;
    request.selectedInterface = last.selectedInterface;
    request.dedicatedIpFallback = false;
    request.checkRunningConnection = false;
    ConnectRefusalAlerts(AlertEnvironment::shared(), alerts).attach(request, AppScreen::ConnectionProtocol);
    keel.connect(std::move(request));
}

std::optional<SystemExtensionStatus> ProtocolsModel::stored(const char* key) const {
    const QString name = QString::fromLatin1(key);
    if (!m_appPreferences.defaults().contains(name)) {
        return SystemExtensionStatus::notInstalled;
    }
    return systemExtensionStatusFromRawValue(m_appPreferences.defaults().integer(name));
}

SystemExtensionStatus ProtocolsModel::extensionStatus() const {
    const auto openVpn = stored(AppPreferences::OpenVPNSystemExtensionStatusKey);
    const auto wireGuard = stored(AppPreferences::WgSystemExtensionStatusKey);
    if (!openVpn || !wireGuard || *openVpn == SystemExtensionStatus::notInstalled ||
        *wireGuard == SystemExtensionStatus::notInstalled) {
        return SystemExtensionStatus::notInstalled;
    }
    for (SystemExtensionStatus status : {SystemExtensionStatus::failed, SystemExtensionStatus::userApprovalRequired,
                                         SystemExtensionStatus::rebootRequired}) {
        if (*openVpn == status || *wireGuard == status) {
            return status;
        }
    }
    return SystemExtensionStatus::activated;
}

qint64 ProtocolsModel::extensionErrorCode() const {
    const UserDefaults& defaults = m_appPreferences.defaults();
    if (stored(AppPreferences::OpenVPNSystemExtensionStatusKey) == SystemExtensionStatus::failed) {
        return defaults.integer(QString::fromLatin1(AppPreferences::OpenVPNSystemExtensionErrorCodeKey));
    }
    if (stored(AppPreferences::WgSystemExtensionStatusKey) == SystemExtensionStatus::failed) {
        return defaults.integer(QString::fromLatin1(AppPreferences::WgSystemExtensionErrorCodeKey));
    }
    return 0;
}

QString ProtocolsModel::failedExtensionType() const {
    return stored(AppPreferences::OpenVPNSystemExtensionStatusKey) == SystemExtensionStatus::failed
               ? QStringLiteral("OVPN")
               : QStringLiteral("WireGuard");
}

QString ProtocolsModel::eventText(SystemExtensionStatus status) {
    switch (status) {
    case SystemExtensionStatus::notInstalled:
        return QStringLiteral("NotInstalled");
    case SystemExtensionStatus::activated:
        return QStringLiteral("Installed");
    case SystemExtensionStatus::rebootRequired:
        return QStringLiteral("RebootRequired");
    case SystemExtensionStatus::userApprovalRequired:
        return QStringLiteral("UserApprovalRequired");
    case SystemExtensionStatus::failed:
        return QStringLiteral("Error");
    }
    return QStringLiteral("NotInstalled");
}

void ProtocolsModel::trackExtensionError(const QString& type) const {
    m_eventTracker.track(AnalyticsEvent::AppClickLiveChatExtension,
                         QVariantMap{{QStringLiteral("extension_type"), type},
                                     {QStringLiteral("error_code"), extensionErrorCode()},
                                     {QStringLiteral("error_message"), eventText(extensionStatus())},
                                     {QStringLiteral("selected_interface"), QStringLiteral("Preferences")},
                                     {QStringLiteral("selected_interface_screen"), QStringLiteral("Protocol")}});
}
