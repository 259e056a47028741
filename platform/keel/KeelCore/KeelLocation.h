#pragma once

#include "KeelCity.h"
#include "KeelCountry.h"

#include <optional>

// The SDK's recommended location: a city with its country, a country alone,
// or nothing usable.
struct KeelLocation {
    std::optional<KeelCountry> country;
    std::optional<KeelCity> city;

    bool operator==(const KeelLocation&) const = default;
};
