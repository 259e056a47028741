#pragma once

#include <QString>

#include <optional>

// What the SDK knows of the current connection; every field is none while
// no tunnel is up.
struct KeelConnectionDetails {
    std::optional<QString> connectedIp;
    std::optional<QString> dns;              // the data centre's host name
    std::optional<QString> selectedProtocol; // as asked: "Automatic" or a dial name
    std::optional<QString> dialedProtocol;   // the dial name actually used
    std::optional<QString> connectedTo;      // the location's name
    std::optional<QString> nasIdentifier;    // the data centre
    std::optional<bool> isQuantumResistant;
    std::optional<bool> isObfuscated;

    bool operator==(const KeelConnectionDetails&) const = default;
};
