#pragma once

#include "DashboardEffects.h"
#include "DashboardViewState.h"

#include <KeelConnectionInfo.h>
#include <KeelDataFetcherServer.h>

#include <QString>

#include <memory>
#include <optional>

// The dashboard's logic without a screen: one state notification, with
// what the stores and the engine say at that moment, gives the next view
// state and the work to do. Each state is applied on its own; what a state
// leaves unchanged stays as the last one set it.
class DashboardReducer {
public:
    using ServerPtr = std::shared_ptr<KeelDataFetcherTypes::Server>;

    // What the reducer reads beside the notification.
    struct Inputs {
        bool clockRunning = false;
        bool detailAlreadyShown = false;
        // The stored last connection's location allows P2P.
        bool lastConnectionP2P = false;
        // The location of the last connect request; none before the first.
        ServerPtr requestedServer;
        // The stored recommended location.
        ServerPtr recommendedServer;
        // The connection whose location is already shown, and the ongoing one.
        std::optional<QString> locationLoadedForId;
        std::optional<QString> ongoingConnectionId;
    };

    struct Step {
        DashboardViewState view;
        DashboardEffects effects;
    };

    // Applies one "KeelVPNStateNotification".
    static Step reduce(const DashboardViewState& view, const KeelConnectionInfo& info, const Inputs& inputs);

    // The look when the view comes on screen; `vpnStatus` is the SDK's
    // status (2 connecting, 3 connected). Connecting or connected keep the
    // look the last state gave.
    static Step appear(const DashboardViewState& view, int vpnStatus, const Inputs& inputs);

    // The connect button alone follows the SDK's status again (3 connected,
    // 2 connecting, anything else disconnected) with `connectionId`, the
    // ongoing connection: its status text, its name and its animation, the
    // connecting intro once per attempt as for a state.
    static Step buttonSync(const DashboardViewState& view, int vpnStatus, const std::optional<QString>& connectionId);

    // The protocol name shown for an SDK dial name: "IKEv2", "IPSec",
    // "TCP", "UDP" by the first rule that matches, else the name itself.
    static QString protocolName(const QString& dialName);
    // The recommended location's text: a country's name, otherwise
    // "name, code".
    static QString recommendedName(const ServerPtr& server);
    // Elapsed seconds as "HH:MM:SS" (hours go past 99 when they must).
    static QString clockText(qint64 seconds);
    // The connect button's name for screen readers: "Connect" while it
    // stands for Disconnected or Disconnecting, "Disconnect" otherwise.
    static QString buttonTitle(const DashboardViewState& view);
    // The location line's name for screen readers: the location it shows,
    // or "Choose a location" while it shows none. That text is also its
    // hint (locationLineHint), since pressing the line opens Locations.
    static QString locationLineName(const DashboardViewState& view);
    static QString locationLineHint();

private:
    static void disconnectedLook(DashboardViewState& view, const Inputs& inputs);
    static void buttonLook(DashboardViewState& view, KeelConnectionState state);
    // The button stands for Connecting; true when this attempt's intro is
    // still to play.
    static bool connectingButton(DashboardViewState& view, const std::optional<QString>& connectionId);
};
