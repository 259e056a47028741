#pragma once

#include <QString>

// What the connection details show for port forwarding: the ports opened
// (all, none, or a list as the back end gave it), that the state could not
// be loaded, or nothing at all (no network).
struct PortForwardingDisplay {
    enum class Kind { AllOpened, AllBlocked, FailedToLoad, NotShown, Ports };
    Kind kind = Kind::NotShown;
    QString ports;

    bool operator==(const PortForwardingDisplay&) const = default;
};
