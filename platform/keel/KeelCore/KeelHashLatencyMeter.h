#pragma once

#include "KeelLatencyMeter.h"

#include <QtGlobal>

// A meter for data centres it knows nothing about: a latency from 15 to
// 295 ms derived from the data centre's id and a seed.
class KeelHashLatencyMeter : public KeelLatencyMeter {
public:
    explicit KeelHashLatencyMeter(quint64 seed = 0) : seed_(seed) {}

    std::optional<int> latencyMs(const KeelDataCenter& dataCenter) const override;

private:
    quint64 seed_;
};
