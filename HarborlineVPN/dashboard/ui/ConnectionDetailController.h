#pragma once

#include "ConnectionLocationController.h"

#include <ConnectionDetailModel.h>

#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

// The connection-details card that slides over the lower part of the
// dashboard once a connection is up: the connected location with the IP
// and time, the traffic received and sent, the connection's attributes,
// the port-forwarding state with its retry, the two add-on buttons and the
// way to the protocol settings. It shows ConnectionDetailModel and
// forwards clicks; the add-on pages open in a sheet.
class ConnectionDetailController : public QWidget {
    Q_OBJECT

public:
    // Shows an add-on's page in a sheet; `ended` hears the sheet's code.
    using AddonSheet = std::function<void(const QUrl& url, QWidget* anchor, std::function<void(int)> ended)>;

    struct Dependencies {
        ConnectionDetailModel::Dependencies model;
        ConnectionLocationPanelModel::Dependencies location;
        AddonSheet addonSheet;  // none: the add-on dialog
    };

    explicit ConnectionDetailController(Dependencies dependencies, QWidget* parent = nullptr);

    ConnectionDetailModel& model() { return *m_model; }
    ConnectionLocationController* location() const { return m_location; }
    QLabel* dataInLabel() const { return m_dataIn; }
    QLabel* dataOutLabel() const { return m_dataOut; }
    QLabel* protocolLabel() const { return m_protocol; }
    QLabel* killSwitchLabel() const { return m_killSwitch; }
    QLabel* ipTypeLabel() const { return m_ipType; }
    QLabel* portForwardingLabel() const { return m_portForwarding; }
    QPushButton* retryButton() const { return m_retry; }
    QPushButton* closeButton() const { return m_close; }
    QPushButton* buyDedicatedIpButton() const { return m_buyDedicated; }
    QPushButton* buyPortForwardingButton() const { return m_buyPortForwarding; }
    QPushButton* protocolButton() const { return m_changeProtocol; }

    // The card's view loads: the attributes and the port-forwarding state.
    void viewDidLoad();

signals:
    void closeRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    // The link and status colours of the appearance now.
    void applyTheme();
    void showTraffic();
    void showAttributes();
    void showPortForwarding();
    void openAddonSheet(ConnectionDetailModel::Addon addon, const QUrl& url);

    Dependencies m_dependencies;
    ConnectionDetailModel* m_model;
    ConnectionLocationController* m_location;
    QLabel* m_dataIn;
    QLabel* m_dataOut;
    QLabel* m_protocol;
    QLabel* m_killSwitch;
    QLabel* m_p2p;
    QLabel* m_quantum;
    QLabel* m_obfuscation;
    QLabel* m_ipType;
    QLabel* m_portForwarding;
    QPushButton* m_retry = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_buyDedicated = nullptr;
    QPushButton* m_buyPortForwarding = nullptr;
    QPushButton* m_changeProtocol = nullptr;
};
