#include "KeelInventoryLatencyMeter.h"

#include <KeelStableHash.h>

#include <algorithm>

KeelInventoryLatencyMeter::KeelInventoryLatencyMeter(std::shared_ptr<const KeelInventory> inventory,
                                                     std::optional<quint64> seed)
    : inventory_(std::move(inventory)), seed_(seed), fallback_(seed.value_or(0)) {}

std::optional<int> KeelInventoryLatencyMeter::latencyMs(const KeelDataCenter& dataCenter) const {
    const auto base = inventory_ ? inventory_->baseLatency(dataCenter.id) : std::nullopt;
    if (!base)
        return fallback_.latencyMs(dataCenter);
    if (!seed_)
        return *base;
    const int jitter = static_cast<int>(keelStableHash(dataCenter.id, *seed_) % 41U) - 20;
    return std::max(1, *base + jitter);
}
