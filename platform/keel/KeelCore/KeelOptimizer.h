#pragma once

#include "KeelCity.h"
#include "KeelCountry.h"
#include "KeelDelivery.h"
#include "KeelLatencyMeter.h"

#include <Clock.h>

#include <QList>

#include <chrono>
#include <functional>
#include <memory>

// Orders countries or cities by measured latency.
//
// Every data centre is measured with the meter; a city's latency is the
// lowest of its data centres', a country's the lowest of its cities'. The
// list is then sorted by latency, lowest first, keeping the given order among
// equals; entries that could not be measured (no data centre answers) keep
// no latency and go last. Nested lists keep their order.
//
// The asynchronous forms measure when `answerDelay` has passed on the clock
// and hand the answer to the deliverer. The process has one shared optimizer;
// the SDK manager installs one that knows its server inventory.
class KeelOptimizer {
public:
    using CountriesCallback = std::function<void(QList<KeelCountry>)>;
    using CitiesCallback = std::function<void(QList<KeelCity>)>;

    explicit KeelOptimizer(std::shared_ptr<const KeelLatencyMeter> meter,
                           Clock& clock = Clock::defaultClock(),
                           std::chrono::milliseconds answerDelay = std::chrono::milliseconds(200),
                           KeelDeliver deliver = KeelDelivery::mainQueue());

    void getOptimizedCountries(QList<KeelCountry> countries, CountriesCallback callback) const;
    void getOptimizedCities(QList<KeelCity> cities, CitiesCallback callback) const;

    // The same orderings, at once.
    QList<KeelCountry> optimizedCountries(QList<KeelCountry> countries) const;
    QList<KeelCity> optimizedCities(QList<KeelCity> cities) const;

    // The process's optimizer: until one is installed, a meter that derives
    // latencies from data-centre ids, on the default clock.
    static std::shared_ptr<KeelOptimizer> shared();
    static void setShared(std::shared_ptr<KeelOptimizer> optimizer);

private:
    void measureCity(KeelCity& city) const;

    std::shared_ptr<const KeelLatencyMeter> meter_;
    Clock& clock_;
    std::chrono::milliseconds answerDelay_;
    KeelDeliver deliver_;
};
