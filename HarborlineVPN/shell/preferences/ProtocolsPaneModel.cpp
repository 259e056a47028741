#include "ProtocolsPaneModel.h"

#include <Alert.h>
#include <AppLinks.h>
#include <KeelVPNStatus.h>
#include <L10n.h>
#include <SettingsAlerts.h>

namespace {

const VPNProtocol ListedProtocols[] = {VPNProtocol::IPSec, VPNProtocol::IKEv2, VPNProtocol::WireGuard,
                                       VPNProtocol::UDP};

} // namespace

ProtocolsPaneModel::ProtocolsPaneModel(ProtocolsModel model, Environment environment, NotificationCenter& center,
                                       QObject* parent)
    : QObject(parent), m_model(std::move(model)), m_environment(std::move(environment)) {
    m_extensionStatus =
        center.addObserver(QString::fromLatin1(AppPreferences::ExtensionStatusChangedNotification),
                           // The engine may post from the SDK's thread: redraw on ours.
                           [this](const Notification&) { QMetaObject::invokeMethod(this, [this] { emit changed(); }); });
}

ProtocolsPaneModel::~ProtocolsPaneModel() = default;

void ProtocolsPaneModel::setWindow(QWidget* window) {
    m_model.setWindow(window);
}

QStringList ProtocolsPaneModel::protocolsList() {
    QStringList titles;
    for (VPNProtocol protocol : ListedProtocols) {
        titles.append(protocol.name());
    }
    return titles;
}

QString ProtocolsPaneModel::popupTitle() const {
    return m_model.preferences().selectedProtocol().name();
}

int ProtocolsPaneModel::popupIndex() const {
    const VPNProtocol selected = m_model.preferences().selectedProtocol();
    for (int row = 0; row < static_cast<int>(std::size(ListedProtocols)); ++row) {
        if (ListedProtocols[row] == selected) {
            return row;
        }
    }
    return -1;
}

bool ProtocolsPaneModel::automaticProtocol() const {
    return m_model.preferences().automaticProtocol();
}

bool ProtocolsPaneModel::connectToFallback() const {
    return m_model.preferences().connectToFallback();
}

bool ProtocolsPaneModel::systemExtensionInstalled() const {
    return m_model.extensionStatus() == SystemExtensionStatus::activated;
}

QString ProtocolsPaneModel::systemExtensionMessage() const {
    switch (m_model.extensionStatus()) {
    case SystemExtensionStatus::notInstalled:
        return L10n::format("protocol.system.extension.not.installed.message", {popupTitle()});
    case SystemExtensionStatus::activated:
        return {};
    case SystemExtensionStatus::rebootRequired:
        return L10n::text("protocol.system.extension.reboot.required.message");
    case SystemExtensionStatus::userApprovalRequired:
        return L10n::text("protocol.system.extension.user.approval.message");
    case SystemExtensionStatus::failed:
        return L10n::format("protocol.system.extension.error.message",
                            {QString::number(m_model.extensionErrorCode())});
    }
    return {};
}

QString ProtocolsPaneModel::systemExtensionButtonTitle() const {
    switch (m_model.extensionStatus()) {
    case SystemExtensionStatus::notInstalled:
        return L10n::text("protocol.system.extension.not.installed.button.title");
    case SystemExtensionStatus::activated:
        return {};
    case SystemExtensionStatus::rebootRequired:
        return L10n::text("protocol.system.extension.reboot.required.button.title");
    case SystemExtensionStatus::userApprovalRequired:
        return L10n::text("protocol.system.extension.user.approval.button.title");
    case SystemExtensionStatus::failed:
        return L10n::text("protocol.system.extension.error.button.title");
    }
    return {};
}

ProtocolsPaneModel::ExtensionAction ProtocolsPaneModel::extensionAction() const {
    switch (m_model.extensionStatus()) {
    case SystemExtensionStatus::notInstalled:
        return ExtensionAction::Install;
    case SystemExtensionStatus::activated:
        return ExtensionAction::None;
    case SystemExtensionStatus::rebootRequired:
        return ExtensionAction::Restart;
    case SystemExtensionStatus::userApprovalRequired:
        return ExtensionAction::Approve;
    case SystemExtensionStatus::failed:
        return ExtensionAction::Help;
    }
    return ExtensionAction::None;
}

void ProtocolsPaneModel::setAwaiting(bool awaiting) {
    m_awaiting = awaiting;
    emit changed();
}

void ProtocolsPaneModel::chooseAutomatic() {
    if (automaticProtocol() || m_awaiting) {
        return;
    }
    if (m_model.keel().keelManager().getCurrentVPNStatus() != KeelVPNStatus::Connected) {
        PreservedPreferences(m_model.preferences()).setAutomaticProtocol(true);
        emit changed();
        return;
    }
    setAwaiting(true);
    const QPointer<ProtocolsPaneModel> self(this);
    PreservedPreferences preferences = m_model.preferences();
    m_model.changeProtocolWithReconnect(preferences.selectedProtocol(), [self, preferences](bool apply) mutable {
        // Stored before the re-dial, so that it dials with the automatic choice.
        if (apply) {
            preferences.setAutomaticProtocol(true);
        }
        if (self) {
            self->setAwaiting(false);
        }
    });
}

void ProtocolsPaneModel::chooseManual() {
    if (!automaticProtocol() || m_awaiting) {
        return;
    }
    if (!m_model.window()) {
        // The question cannot be asked: the choice stays automatic.
        emit changed();
        return;
    }
    setAwaiting(true);
    const QPointer<ProtocolsPaneModel> self(this);
    PreservedPreferences preferences = m_model.preferences();
    // Every answer completes, an alert ended by the application as a no.
    Alert(m_model.alerts())
        .show(SettingsAlerts().automaticProtocolDisable(m_model.window(), [self, preferences](bool confirmed) mutable {
            if (confirmed) {
                preferences.setAutomaticProtocol(false);
            }
            if (self) {
                self->setAwaiting(false);
            }
        }));
}

void ProtocolsPaneModel::chooseProtocol(int row) {
    if (row < 0 || row >= static_cast<int>(std::size(ListedProtocols))) {
        return;
    }
    const VPNProtocol protocol = ListedProtocols[row];
    if (m_model.keel().keelManager().getCurrentVPNStatus() == KeelVPNStatus::Connected) {
        const auto last = m_model.appPreferences().lastConnection();
        const bool dedicated = last && last->server &&
                               last->server->type == KeelDataFetcherTypes::ServerType::DedicatedIp;
        if (dedicated && (protocol == VPNProtocol::IPSec || protocol == VPNProtocol::WireGuard)) {
            Alert(m_model.alerts())
                .show(QStringLiteral("Warning!"),
                      QStringLiteral("Dedicated IP support is not available with your chosen protocol: ") +
                          protocol.name());
            emit changed();
            return;
        }
    }
    m_model.setSelectedProtocol(protocol);
    emit changed();
}

void ProtocolsPaneModel::setConnectToFallback(bool on) {
    PreservedPreferences preferences = m_model.preferences();
    preferences.setConnectToFallback(on);
    if (on || !m_model.window()) {
        emit changed();
        return;
    }
    const QPointer<ProtocolsPaneModel> self(this);
    emit changed();
    Alert(m_model.alerts()).show(SettingsAlerts().fallbackDisable(m_model.window(), [self, preferences](bool confirmed) mutable {
        // Anything but a confirmation keeps the fall-back on.
        if (!confirmed) {
            preferences.setConnectToFallback(true);
        }
        if (self) {
            emit self->changed();
        }
    }));
}

ProtocolAlertConfig ProtocolsPaneModel::installationStepsConfig() {
    ProtocolAlertConfig config;
    config.alertTitle = L10n::text("system.extension.install.title");
    config.alertMessage = L10n::text("system.extension.install.details");
    config.primaryButtonCTA = L10n::text("system.extension.install.primary.button.title");
    return config;
}

void ProtocolsPaneModel::extensionButtonClicked() {
    switch (extensionAction()) {
    case ExtensionAction::None:
        return;
    case ExtensionAction::Install:
        if (m_environment.activateExtensions)
            m_environment.activateExtensions();
        return;
    case ExtensionAction::Restart:
        if (m_environment.restart)
            m_environment.restart();
        return;
    case ExtensionAction::Approve:
        if (m_environment.showInstallationSteps)
            m_environment.showInstallationSteps(installationStepsConfig());
        return;
    case ExtensionAction::Help:
        if (m_environment.openUrl)
            m_environment.openUrl(appendingAppQueryItems(QUrl(AppPreferences::websiteHomeAddress())));
        m_model.trackExtensionError(m_model.failedExtensionType());
        return;
    }
}
