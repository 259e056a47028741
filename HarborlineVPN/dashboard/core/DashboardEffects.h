#pragma once

// What the dashboard does beside redrawing after one state: the work the
// reducer asks of the dashboard model.
struct DashboardEffects {
    enum class ClockAction { Keep, Start, Stop };

    ClockAction clock = ClockAction::Keep;
    // The failure kept for the bar and troubleshooting: cleared, taken from
    // the state, or left.
    enum class ErrorAction { Keep, Clear, Take };
    ErrorAction error = ErrorAction::Keep;

    bool hideBar = false;
    bool dismissPresented = false;
    bool openDetail = false;        // the connection's detail screen, once per connection
    bool resetDetailShown = false;  // the next connection opens it again
    bool loadLocation = false;      // ask the engine where the tunnel comes out
    bool markConnected = false;     // the token store's "last VPN state connected"
    bool checkKillSwitch = false;   // a failed connection while the kill switch may hold
    bool raiseFailureBar = false;
    bool playButton = false;        // the button's intro (then loop) starts again
    bool restartWaves = false;

    bool operator==(const DashboardEffects&) const = default;
};
