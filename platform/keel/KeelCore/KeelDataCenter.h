#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

class JsonDecoder;

// One server site of a city: its NAS identifier, address and the protocols
// it serves.
struct KeelDataCenter {
    QString id; // the NAS identifier, e.g. "us-nyc-01"
    QString name;
    QString ip;
    QString host;
    std::optional<int> latency; // milliseconds; none until measured
    QStringList protocols;      // dial names: "IPSEC", "IKEV", "TCP", "UDP", "WireGuard"
    bool isQuantumResistant = false;
    bool isObfuscated = false;

    // Keys: "id", "name", "ip", "host" (required texts), "latency" (optional
    // integer >= 0), "protocols" (texts), "isQuantumResistant",
    // "isObfuscated" (Booleans); absent lists and flags read as empty/false.
    static KeelDataCenter decode(JsonDecoder& decoder);
    QJsonObject encode() const;

    bool operator==(const KeelDataCenter&) const = default;
};
