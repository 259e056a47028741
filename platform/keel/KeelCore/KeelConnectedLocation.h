#pragma once

#include <QString>

#include <optional>

// Where the tunnel comes out: the location's name, its country code and the
// public address, each possibly unknown.
struct KeelConnectedLocation {
    std::optional<QString> name;
    std::optional<QString> isoCode;
    std::optional<QString> ip;

    bool operator==(const KeelConnectedLocation&) const = default;
};
