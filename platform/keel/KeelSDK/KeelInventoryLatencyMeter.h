#pragma once

#include "KeelInventory.h"

#include <KeelHashLatencyMeter.h>
#include <KeelLatencyMeter.h>

#include <memory>
#include <optional>

// Latencies from the inventory: each data centre's base latency, exactly; with
// a seed, moved by up to 20 ms either way, the same for the same seed and data
// centre. Data centres the inventory does not know get a latency derived
// from their id.
class KeelInventoryLatencyMeter : public KeelLatencyMeter {
public:
    explicit KeelInventoryLatencyMeter(std::shared_ptr<const KeelInventory> inventory,
                                       std::optional<quint64> seed = std::nullopt);

    std::optional<int> latencyMs(const KeelDataCenter& dataCenter) const override;

private:
    std::shared_ptr<const KeelInventory> inventory_;
    std::optional<quint64> seed_;
    KeelHashLatencyMeter fallback_;
};
