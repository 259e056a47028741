#pragma once

#include "KeelCity.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class JsonDecoder;

// One country of the SDK's server list, with its cities and their data
// centres. The application caches the list as JSON ("AppPreference.countries"),
// so encode() and decode() round-trip every field exactly.
struct KeelCountry {
    QString iso; // ISO 3166 code, e.g. "US"
    QString name;
    QStringList protocols;      // dial names: "IPSEC", "IKEV", "TCP", "UDP", "WireGuard"
    QStringList features;       // e.g. "p2p", "PF"
    std::optional<int> latency; // milliseconds; none until measured
    QList<KeelCity> cities;

    // Keys: "iso", "name" (required texts), "protocols", "features" (texts),
    // "latency" (optional integer >= 0), "cities" (records); absent lists
    // read as empty.
    static KeelCountry decode(JsonDecoder& decoder);
    QJsonObject encode() const;

    bool operator==(const KeelCountry&) const = default;
};
