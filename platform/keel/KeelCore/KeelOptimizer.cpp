#include "KeelOptimizer.h"

#include "KeelHashLatencyMeter.h"

#include <algorithm>
#include <mutex>

namespace {

std::optional<int> lowest(std::optional<int> a, std::optional<int> b) {
    if (!a)
        return b;
    if (!b)
        return a;
    return std::min(*a, *b);
}

template <typename T> void sortByLatency(QList<T>& items) {
    std::stable_sort(items.begin(), items.end(), [](const T& a, const T& b) {
        if (!a.latency || !b.latency)
            return a.latency.has_value() && !b.latency.has_value();
        return *a.latency < *b.latency;
    });
}

std::mutex& sharedMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<KeelOptimizer>& sharedSlot() {
    static std::shared_ptr<KeelOptimizer> optimizer;
    return optimizer;
}

} // namespace

KeelOptimizer::KeelOptimizer(std::shared_ptr<const KeelLatencyMeter> meter, Clock& clock,
                             std::chrono::milliseconds answerDelay, KeelDeliver deliver)
    : meter_(meter ? std::move(meter) : std::make_shared<KeelHashLatencyMeter>()), clock_(clock),
      answerDelay_(answerDelay), deliver_(deliver ? std::move(deliver) : KeelDelivery::mainQueue()) {}

void KeelOptimizer::measureCity(KeelCity& city) const {
    city.latency.reset();
    for (KeelDataCenter& dc : city.dataCenters) {
        dc.latency = meter_->latencyMs(dc);
        city.latency = lowest(city.latency, dc.latency);
    }
}

QList<KeelCountry> KeelOptimizer::optimizedCountries(QList<KeelCountry> countries) const {
    for (KeelCountry& country : countries) {
        country.latency.reset();
        for (KeelCity& city : country.cities) {
            measureCity(city);
            country.latency = lowest(country.latency, city.latency);
        }
    }
    sortByLatency(countries);
    return countries;
}

QList<KeelCity> KeelOptimizer::optimizedCities(QList<KeelCity> cities) const {
    for (KeelCity& city : cities)
        measureCity(city);
    sortByLatency(cities);
    return cities;
}

void KeelOptimizer::getOptimizedCountries(QList<KeelCountry> countries, CountriesCallback callback) const {
    // The timer keeps a copy of this optimizer, so the answer still comes
    // when this one has been replaced in the meantime.
    clock_.schedule(answerDelay_,
                    [self = *this, countries = std::move(countries), callback = std::move(callback)]() {
                        auto ordered = self.optimizedCountries(countries);
                        self.deliver_([callback, ordered = std::move(ordered)]() { callback(ordered); });
                    });
}

void KeelOptimizer::getOptimizedCities(QList<KeelCity> cities, CitiesCallback callback) const {
    clock_.schedule(answerDelay_,
                    [self = *this, cities = std::move(cities), callback = std::move(callback)]() {
                        auto ordered = self.optimizedCities(cities);
                        self.deliver_([callback, ordered = std::move(ordered)]() { callback(ordered); });
                    });
}

std::shared_ptr<KeelOptimizer> KeelOptimizer::shared() {
    std::lock_guard lock(sharedMutex());
    auto& slot = sharedSlot();
    if (!slot)
        slot = std::make_shared<KeelOptimizer>(std::make_shared<KeelHashLatencyMeter>());
    return slot;
}

void KeelOptimizer::setShared(std::shared_ptr<KeelOptimizer> optimizer) {
    std::lock_guard lock(sharedMutex());
    sharedSlot() = std::move(optimizer);
}
