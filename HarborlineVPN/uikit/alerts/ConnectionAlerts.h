#pragma once

#include "AlertDescription.h"
#include "AlertEngine.h"
#include "AlertEnvironment.h"
#include "AlertPresenting.h"
#include "AppPreferences.h"
#include "EventTracker.h"
#include "KeelConnectRequest.h"
#include "KeelTypes.h"
#include "PreservedPreferences.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;

// The alerts around a VPN connection: the kill switch holding the internet
// after a failed connection, cancelling a dial, the dedicated-IP notices,
// connecting elsewhere while a tunnel is up, the already-connected notice,
// the switch-server question and the request for a missing location.
class ConnectionAlerts {
public:
    using Action = std::function<void()>;

    explicit ConnectionAlerts(AlertEnvironment environment = AlertEnvironment::shared());

    // The connection failed while the kill switch blocks the internet;
    // `countdownView` (the auto-dial countdown, taken over as the accessory)
    // counts down to the next try. Every answer first runs `stopCountdown`.
    // First button: a fresh engine reconnects. Second: the kill switch is
    // released and event 70 reports the last connection's interface.
    AlertDescription killSwitchUnableToConnect(QWidget* countdownView, Action stopCountdown,
                                               AppPreferences appPreferences,
                                               EventTracker eventTracker) const;
    // The kill switch cannot change while connected.
    AlertDescription killSwitchCannotChange(QWidget* window) const;
    // Cancel the dial while the kill switch holds? First button: releases
    // the kill switch, cancels the dial through `engine`, clears the token
    // store's "last VPN state connected" and sends event 70.
    AlertDescription vpnCancel(std::shared_ptr<AlertEngine> engine, EventTracker eventTracker) const;

    AlertDescription dedicatedIpDetails() const;
    // The dedicated IP is in use elsewhere. First button: `killSession`.
    AlertDescription dedicatedIpInUse(Action killSession) const;
    // The chosen protocol does not reach dedicated IPs; names the selected
    // protocol. First button: `completion`.
    AlertDescription dedicatedProtocolNotSupported(const PreservedPreferences& preservedPreferences,
                                                   Action completion) const;

    // Connect to `request.server` although a tunnel is up or being dialled?
    // Shown: event 99. First button: event 100; the dial is cancelled or the
    // tunnel disconnected, and once it is down `request` is connected as
    // given (a dedicated IP is not connected again).
    AlertDescription connectionOverConnection(KeelConnectRequest request) const;
    // That location is already connected. Shown: event 102.
    AlertDescription trackedAlert(KeelTypes::ConnectVia connectVia,
                                  KeelTypes::SelectedInterface selectedInterface,
                                  KeelTypes::SelectedInterfaceScreen screen,
                                  const QString& locationName) const;
    // Try another server of the location? Shown: event 105 with the stored
    // connection properties. Second button: event 107. First: event 108; the
    // data centre of the last connection joins the excluded list (once;
    // event 106 when it is unknown) and the last connection's location is
    // connected again. When the engine knows no other data centre of the
    // location to go to, the tunnel is left as it is, nothing joins the
    // list and noOtherServer() tells the user, through `presenter` (none:
    // as a dialog).
    AlertDescription switchServer(AppPreferences appPreferences, EventTracker eventTracker,
                                  std::shared_ptr<AlertPresenting> presenter = nullptr) const;
    // The location has no other server to switch to: the connection stays.
    AlertDescription noOtherServer() const;
    // Ask for a missing location, with a comment field as accessory. First
    // button: event 110 with the search, the filters and the comment. Every
    // answer then runs `completion`.
    AlertDescription requestLocation(const QString& searchText, const QString& filter,
                                     Action completion) const;

private:
    AlertEnvironment m_environment;
};
