#include "KeelHashLatencyMeter.h"

#include "KeelStableHash.h"

std::optional<int> KeelHashLatencyMeter::latencyMs(const KeelDataCenter& dataCenter) const {
    if (dataCenter.id.isEmpty())
        return std::nullopt;
    return 15 + static_cast<int>(keelStableHash(dataCenter.id, seed_) % 281U);
}
