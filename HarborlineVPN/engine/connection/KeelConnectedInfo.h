#pragma once

#include <QString>

#include <optional>

// Where the tunnel comes out, as the SDK reported it: the location's name,
// its country code and the public address.
struct KeelConnectedInfo {
    std::optional<QString> locationName;
    std::optional<QString> isoCode;
    std::optional<QString> ip;

    bool operator==(const KeelConnectedInfo&) const = default;
};
