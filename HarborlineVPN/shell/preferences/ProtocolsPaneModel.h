#pragma once

#include "ProtocolsModel.h"

#include <NotificationCenter.h>
#include <ProtocolAlertConfig.h>

#include <QObject>
#include <QStringList>
#include <QUrl>

#include <functional>

// What the Protocol pane shows and does: automatic or manual choice (a radio
// pair that never shows both or neither), the manual protocol, the
// fall-back switch and the system-extension row with its one action.
// Questions (reconnect, leaving automatic choice, turning fall-back off) are
// asked through the alerts; until the answer the radios keep the stored
// choice. Main thread.
class ProtocolsPaneModel : public QObject {
    Q_OBJECT
public:
    // What the system-extension row's button does.
    enum class ExtensionAction { None, Install, Restart, Approve, Help };

    struct Environment {
        // Asks the extension manager to activate both extensions.
        std::function<void()> activateExtensions;
        // Restarts the computer.
        std::function<void()> restart;
        // Shows the installation steps on the protocol sheet.
        std::function<void(ProtocolAlertConfig)> showInstallationSteps;
        // Opens a page in the browser.
        std::function<void(const QUrl&)> openUrl;
    };

    ProtocolsPaneModel(ProtocolsModel model, Environment environment,
                       NotificationCenter& center = NotificationCenter::defaultCenter(), QObject* parent = nullptr);
    ~ProtocolsPaneModel() override;

    void setWindow(QWidget* window);

    // "IPSec", "IKEv2", "WireGuard", "OpenVPN - UDP".
    static QStringList protocolsList();
    // The stored protocol's title (also "OpenVPN - TCP", which the list lacks).
    QString popupTitle() const;
    // Its row in the list; -1 for OpenVPN over TCP.
    int popupIndex() const;

    bool automaticProtocol() const;
    // A question is open: the radios are not clickable until it is answered.
    bool awaitingAnswer() const { return m_awaiting; }
    bool connectToFallback() const;
    // Manual choice: the protocol rows are in force (drawn at full strength).
    bool manualRowsEnabled() const { return !automaticProtocol(); }

    bool systemExtensionInstalled() const;
    QString systemExtensionMessage() const;
    QString systemExtensionButtonTitle() const;
    ExtensionAction extensionAction() const;
    // The row shows under manual choice while an extension is not ready.
    bool extensionRowVisible() const { return !automaticProtocol() && !systemExtensionInstalled(); }

    // The user's clicks.
    void chooseAutomatic();
    void chooseManual();
    void chooseProtocol(int row);
    void setConnectToFallback(bool on);
    void extensionButtonClicked();

    // The installation-steps sheet's texts.
    static ProtocolAlertConfig installationStepsConfig();

    ProtocolsModel& model() { return m_model; }

signals:
    void changed();

private:
    void setAwaiting(bool awaiting);

    ProtocolsModel m_model;
    Environment m_environment;
    NotificationCenter::Observation m_extensionStatus;
    bool m_awaiting = false;
};
