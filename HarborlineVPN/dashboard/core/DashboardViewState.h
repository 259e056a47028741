#pragma once

#include <KeelConnectionState.h>

#include <QString>

#include <optional>

// What the dashboard's main view shows, as the reducer leaves it. Widgets
// copy it onto the screen and keep nothing of their own.
struct DashboardViewState {
    // The last state that changed the look (Connected, Connecting,
    // Disconnected); the other states leave it.
    KeelConnectionState shownState = KeelConnectionState::Disconnected;

    QString titleKey = QStringLiteral("vpn.disconnected.title");
    QString subtitle;

    // The panels around the connect button.
    bool infoCardVisible = false;
    bool bottomVisible = false;
    bool tabbarVisible = true;
    bool infoArrowEnabled = false;
    bool connectViewVisible = false;

    // The info card: the protocol of the running connection and whether
    // the location allows P2P ("Yes"/"No").
    bool protocolVisible = false;
    QString protocolName;
    QString p2pStatus;

    // The connected-time clock.
    bool clockVisible = false;

    // The location under the button: the one connected to, the one asked
    // for, or the recommended one. `locationCode` names its flag.
    QString locationName;
    QString locationCode;

    // The connect button: its status text and the animation it plays
    // (an intro played once, then its loop).
    QString buttonStatusKey = QStringLiteral("vpn.disconnected");
    QString buttonIntro = QStringLiteral("disconnected");
    QString buttonLoop = QStringLiteral("disconnected_loop");
    // The state the button stands for (Connected, Connecting, Disconnected,
    // or Redialing and Disconnecting while the engine reports them); its
    // name for screen readers follows it.
    KeelConnectionState buttonState = KeelConnectionState::Disconnected;
    // The connection attempt whose connecting intro was played.
    std::optional<QString> connectingIntroForId;

    bool operator==(const DashboardViewState&) const = default;
};
