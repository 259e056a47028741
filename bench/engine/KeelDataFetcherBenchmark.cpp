// The location lists of a 10,000-data-centre inventory through the engine's
// server data: loading the SDK's list (and storing it), mapping it to
// location rows, and ordering the countries by latency.
// Run: hv_engine_locations_bench [--benchmark_filter=...]
#include "BenchCollaborators.h"

#include <AppPreferences.h>
#include <CountryAttributes.h>
#include <ErrorSender.h>
#include <EventTracker.h>
#include <ExtensionManager.h>
#include <KeelDataFetcher.h>
#include <KeelInventory.h>
#include <KeelInventoryGenerator.h>
#include <KeelManager.h>
#include <KeelManagerAdapter.h>
#include <KeelServerRows.h>
#include <Keychain.h>
#include <ManualClock.h>
#include <MemoryKeychainBackend.h>
#include <NotificationCenter.h>
#include <PreservedPreferences.h>
#include <User.h>
#include <UserDefaults.h>

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int kDataCentres = 10000;

std::shared_ptr<const KeelInventory> inventory() { return generatedInventory(kDataCentres); }

// The simulated SDK over the large inventory, answering when the clock is
// moved, and a data fetcher over in-memory stores with a few favourites.
struct Locations {
    Locations() {
        const KeelDeliver inline_ = [](std::function<void()> work) { work(); };
        KeelManager::Dependencies dependencies;
        dependencies.inventory = inventory();
        dependencies.options = KeelSimulationOptions{};
        dependencies.clock = &clock;
        dependencies.deliver = inline_;
        dependencies.notificationCenter = &center;
        dependencies.extensions = std::make_shared<ExtensionManager>(clock, inline_);
        sdk = std::make_shared<KeelManager>(std::move(dependencies));
        sdk->setExcludedProtocols({QStringLiteral("OpenVPN - TCP")});

        defaults.setString(QString::fromLatin1(User::VpnUsernameKey), QStringLiteral("bench-user"));
        const User user(defaults, Keychain(QString::fromLatin1(User::KeychainPrefix), keychain), center);
        const AppPreferences app(
            defaults, Keychain(QString::fromLatin1(AppPreferences::KeychainPrefix), keychain), center);
        PreservedPreferences preserved(defaults, user, center);
        PreservedPreferences::ServerList favorites;
        for (int i = 0; i < 20; ++i) {
            const KeelCountry& country = inventory()->countries().at(i * 3);
            favorites.append(std::make_shared<KeelDataFetcher::Server>(
                country.iso, country.name, KeelDataFetcher::ServerType::Country, country.iso));
        }
        preserved.setFavorites(favorites);
        fetcher = std::make_unique<KeelDataFetcher>(
            std::make_shared<KeelManagerAdapter>(sdk), ErrorSender(std::make_shared<NoReports>()),
            EventTracker(std::make_shared<NoTracking>(), app, preserved, BundleInfo(), clock), user,
            preserved, app, center);
    }

    ManualClock clock;
    NotificationCenter center;
    UserDefaults defaults;
    std::shared_ptr<MemoryKeychainBackend> keychain = std::make_shared<MemoryKeychainBackend>();
    std::shared_ptr<KeelManager> sdk;
    std::unique_ptr<KeelDataFetcher> fetcher;
};

// Loading: the SDK's list fetched, stored under "AppPreference.countries"
// and turned into rows.
void BM_FetchCountriesFromSdk(benchmark::State& state) {
    Locations locations;
    for (auto _ : state) {
        KeelDataFetcher::ServerList rows;
        locations.fetcher->fetchCountries(
            {}, [&](const KeelDataFetcher::ServerList& answer, bool) { rows = answer; });
        locations.clock.advance(std::chrono::milliseconds(200));
        if (rows.isEmpty()) {
            state.SkipWithError("no rows");
            return;
        }
        benchmark::DoNotOptimize(rows);
    }
    state.counters["dataCentres"] = kDataCentres;
}
BENCHMARK(BM_FetchCountriesFromSdk)->Unit(benchmark::kMillisecond);

// The part of loading that keeps the list: "AppPreference.countries" written.
void BM_StoreCountries(benchmark::State& state) {
    Locations locations;
    const QList<KeelCountry> countries = inventory()->countries();
    AppPreferences app(locations.defaults,
                       Keychain(QString::fromLatin1(AppPreferences::KeychainPrefix), locations.keychain),
                       locations.center);
    for (auto _ : state)
        app.setCountries(countries);
}
BENCHMARK(BM_StoreCountries)->Unit(benchmark::kMillisecond);

// Mapping: the SDK's countries to rows, with their cities and data centres.
void BM_MapCountriesToRows(benchmark::State& state) {
    const QList<KeelCountry> countries = inventory()->countries();
    const CountryAttributes& attributes = CountryAttributes::builtIn();
    for (auto _ : state) {
        const KeelDataFetcher::ServerList rows =
            KeelServerRows::countryRows(countries, attributes, std::nullopt, {});
        benchmark::DoNotOptimize(rows);
    }
    state.counters["countries"] = static_cast<double>(countries.size());
}
BENCHMARK(BM_MapCountriesToRows)->Unit(benchmark::kMillisecond);

// The cached path of the location list: rows from the caller's list, with
// the selected protocol's filter and the favourite marks.
void BM_FetchCountriesFromCache(benchmark::State& state) {
    Locations locations;
    const QList<KeelCountry> countries = inventory()->countries();
    AppPreferences(locations.defaults,
                   Keychain(QString::fromLatin1(AppPreferences::KeychainPrefix), locations.keychain),
                   locations.center)
        .setCountries(countries);
    for (auto _ : state) {
        KeelDataFetcher::ServerList rows;
        locations.fetcher->fetchCountries(
            countries, [&](const KeelDataFetcher::ServerList& answer, bool) { rows = answer; });
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_FetchCountriesFromCache)->Unit(benchmark::kMillisecond);

// Latency ordering: rows back to SDK records, measured and sorted by the
// SDK, and the answer mapped onto the rows.
void BM_OrderCountriesByLatency(benchmark::State& state) {
    Locations locations;
    const KeelDataFetcher::ServerList rows =
        KeelServerRows::countryRows(inventory()->countries(), CountryAttributes::builtIn(), std::nullopt, {});
    for (auto _ : state) {
        KeelDataFetcher::ServerList ordered;
        locations.fetcher->orderCountries(
            rows, [&](const KeelDataFetcher::ServerList& answer) { ordered = answer; });
        locations.clock.advance(std::chrono::milliseconds(200));
        if (ordered.size() != rows.size()) {
            state.SkipWithError("no ordered answer");
            return;
        }
        benchmark::DoNotOptimize(ordered);
    }
    state.counters["countries"] = static_cast<double>(rows.size());
}
BENCHMARK(BM_OrderCountriesByLatency)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Keychain::setDefaultBackend(std::make_shared<MemoryKeychainBackend>());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
