#pragma once

#include "KeelDataCenter.h"

#include <optional>

// Measures the round-trip time to a data centre. The stand-in's meters are
// simulations; each answers the same for the same data centre.
class KeelLatencyMeter {
public:
    virtual ~KeelLatencyMeter() = default;
    // Milliseconds (>= 1), or none when the data centre does not answer.
    virtual std::optional<int> latencyMs(const KeelDataCenter& dataCenter) const = 0;
};
