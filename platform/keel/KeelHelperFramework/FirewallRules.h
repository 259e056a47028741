#pragma once

#include "KeelProtocol.h"

#include <QString>

#include <optional>

// The kill switch's packet-filter rules, made from one fixed template: block
// everything except loopback, the tunnel interfaces, address configuration
// and the traffic to the VPN server over the tunnel's protocol. Only a
// literal IPv4 or IPv6 address is put into the text.
class FirewallRules {
public:
    static bool isValidAddress(const QString& address);
    // The rule text, or nothing for an address that is not a literal IP address.
    static std::optional<QString> build(const QString& serverAddress, const KeelProtocol& protocol);
};
