// Loading, parsing and latency-ordering a large server inventory through
// the SDK's own calls. Run: hv_keel_inventory_bench [--benchmark_filter=...]
#include <ExtensionManager.h>
#include <KeelInventory.h>
#include <KeelInventoryGenerator.h>
#include <KeelManager.h>
#include <KeelOptimizer.h>
#include <ManualClock.h>
#include <NotificationCenter.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int kDataCentres = 10000;

// The generated inventory, written once per run.
const QString& inventoryPath() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("inventory-10k.json"));
        KeelInventoryGenerator::Options options;
        options.dataCenters = kDataCentres;
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(KeelInventoryGenerator::generateJson(options)) < 0)
            std::abort();
        return file;
    }();
    return path;
}

std::shared_ptr<const KeelInventory> loadInventory() {
    auto inventory = KeelInventory::loadFile(inventoryPath());
    if (!inventory)
        std::abort();
    return std::make_shared<const KeelInventory>(std::move(*inventory));
}

// A manager over the inventory whose answers come when the clock is moved,
// delivered at once.
struct Sdk {
    explicit Sdk(std::shared_ptr<const KeelInventory> inventory) {
        const KeelDeliver inline_ = [](std::function<void()> work) { work(); };
        KeelManager::Dependencies dependencies;
        dependencies.inventory = std::move(inventory);
        dependencies.options = KeelSimulationOptions{};
        dependencies.clock = &clock;
        dependencies.deliver = inline_;
        dependencies.notificationCenter = &center;
        dependencies.extensions = std::make_shared<ExtensionManager>(clock, inline_);
        manager = std::make_unique<KeelManager>(std::move(dependencies));
    }
    ManualClock clock;
    NotificationCenter center;
    std::unique_ptr<KeelManager> manager;
};

void BM_LoadInventory(benchmark::State& state) {
    const qint64 bytes = QFile(inventoryPath()).size();
    for (auto _ : state) {
        auto inventory = KeelInventory::loadFile(inventoryPath());
        if (!inventory || inventory->dataCenterCount() != kDataCentres) {
            state.SkipWithError("the generated inventory did not load");
            return;
        }
        benchmark::DoNotOptimize(inventory);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["dataCentres"] = kDataCentres;
}
BENCHMARK(BM_LoadInventory)->Unit(benchmark::kMillisecond);

void BM_GetCountries(benchmark::State& state) {
    Sdk sdk(loadInventory());
    sdk.manager->setExcludedProtocols({QStringLiteral("OpenVPN - TCP")});
    for (auto _ : state) {
        QList<KeelCountry> countries;
        sdk.manager->getCountries([&](QList<KeelCountry> answer) { countries = std::move(answer); }, nullptr);
        sdk.clock.advance(std::chrono::milliseconds(200));
        benchmark::DoNotOptimize(countries);
    }
}
BENCHMARK(BM_GetCountries)->Unit(benchmark::kMillisecond);

void BM_OrderCountriesByLatency(benchmark::State& state) {
    Sdk sdk(loadInventory());
    const QList<KeelCountry> countries = sdk.manager->inventory().countries();
    for (auto _ : state) {
        QList<KeelCountry> ordered;
        sdk.manager->optimizer()->getOptimizedCountries(
            countries, [&](QList<KeelCountry> answer) { ordered = std::move(answer); });
        sdk.clock.advance(std::chrono::milliseconds(200));
        if (ordered.size() != countries.size()) {
            state.SkipWithError("no ordered answer");
            return;
        }
        benchmark::DoNotOptimize(ordered);
    }
    state.counters["countries"] = static_cast<double>(countries.size());
}
BENCHMARK(BM_OrderCountriesByLatency)->Unit(benchmark::kMillisecond);

// From the file to an ordered list, as the application's first location load does.
void BM_LoadAndOrder(benchmark::State& state) {
    for (auto _ : state) {
        Sdk sdk(loadInventory());
        QList<KeelCountry> ordered;
        sdk.manager->getCountries(
            [&](QList<KeelCountry> countries) {
                sdk.manager->optimizer()->getOptimizedCountries(
                    std::move(countries), [&](QList<KeelCountry> answer) { ordered = std::move(answer); });
            },
            nullptr);
        sdk.clock.advance(std::chrono::milliseconds(400));
        benchmark::DoNotOptimize(ordered);
    }
}
BENCHMARK(BM_LoadAndOrder)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
