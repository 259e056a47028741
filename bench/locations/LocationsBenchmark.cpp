// The location lists at scale: one keystroke of search + filter + order
// over 20,000 rows and the list model's reset it causes, beside a plain
// linear scan of the same rows; and the settings store with the cached
// list of a 10,000-data-centre inventory: one small write on the caller's
// thread, and the load of the SDK's list (which stores it).
// Run: hv_locations_bench [--benchmark_filter=...]
#include "BenchCollaborators.h"

#include <AppPreferences.h>
#include <ErrorSender.h>
#include <EventTracker.h>
#include <ExtensionManager.h>
#include <KeelDataFetcher.h>
#include <KeelInventory.h>
#include <KeelInventoryGenerator.h>
#include <KeelManager.h>
#include <KeelManagerAdapter.h>
#include <Keychain.h>
#include <LocationListModel.h>
#include <LocationSearch.h>
#include <ManualClock.h>
#include <MemoryKeychainBackend.h>
#include <NotificationCenter.h>
#include <PreservedPreferences.h>
#include <User.h>
#include <UserDefaults.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

using ServerPtr = LocationSearch::ServerPtr;
using ServerList = LocationSearch::ServerList;

constexpr int kRows = 20000;
constexpr int kDataCentres = 10000;

// Names built from syllables, some with accents and some in Cyrillic, the
// P2P feature on every third row, priorities and latencies spread out.
const ServerList& rows() {
    static const ServerList generated = [] {
        const QStringList syllables = {"ber", "lin", "Zü", "rich", "São", "pau", "lo", "Côte", "mos", "ква",
                                       "Мо", "ams", "ter", "dam", "ka", "ra", "chi", "to", "ky", "ø"};
        QRandomGenerator random(42);
        ServerList list;
        list.reserve(kRows);
        for (int i = 0; i < kRows; ++i) {
            QString name;
            const int parts = 2 + int(random.bounded(3));
            for (int p = 0; p < parts; ++p)
                name += syllables.at(int(random.bounded(syllables.size())));
            name[0] = name[0].toUpper();
            const QString code = QString(QChar(u'A' + int(random.bounded(26)))) + QChar(u'A' + int(random.bounded(26)));
            auto row = std::make_shared<LocationSearch::Server>(QString::number(i), name,
                                                                KeelDataFetcherTypes::ServerType::Country, code,
                                                                i % 3 == 0 ? QStringList{"P2P"} : QStringList{});
            row->priority = int(random.bounded(100));
            row->latency = i % 7 == 0 ? INT_MAX : 5 + int(random.bounded(300));
            list.append(row);
        }
        return list;
    }();
    return generated;
}

const QStringList kKeystrokes = {"b", "be", "ber", "zu", "zür", "sao", "мо", "k", "ter", "ams"};

// One keystroke: fold the text, scan the pre-ordered index, keep the P2P
// rows; the index was built when the rows came (not per keystroke).
void BM_SearchKeystroke(benchmark::State& state) {
    const LocationSearch::Index index(rows());
    index.positions(LocationSearch::SortOrder::Ping);
    std::size_t n = 0;
    for (auto _ : state) {
        const ServerList found = LocationSearch::search(index, kKeystrokes.at(int(n++ % kKeystrokes.size())),
                                                        {LocationSearch::FilterBy::P2P},
                                                        LocationSearch::SortOrder::Ping);
        benchmark::DoNotOptimize(found);
    }
    state.counters["rows"] = kRows;
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMicrosecond);

// The keystroke and the list model's reset it causes.
void BM_SearchKeystrokeWithModelReset(benchmark::State& state) {
    const LocationSearch::Index index(rows());
    index.positions(LocationSearch::SortOrder::Ping);
    LocationListModel model;
    std::size_t n = 0;
    for (auto _ : state) {
        model.setRows(LocationSearch::search(index, kKeystrokes.at(int(n++ % kKeystrokes.size())),
                                             {LocationSearch::FilterBy::P2P}, LocationSearch::SortOrder::Ping));
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["rows"] = kRows;
}
BENCHMARK(BM_SearchKeystrokeWithModelReset)->Unit(benchmark::kMicrosecond);

// Typing whole words a letter at a time: each keystroke after the first
// scans only the hits of the one before (the lists keep a Narrowing).
const QStringList kWords = {"berlin", "zürich", "sao", "москва", "amster", "karachi"};

QStringList typedTexts() {
    QStringList texts;
    for (const QString& word : kWords) {
        for (int n = 1; n <= word.size(); ++n)
            texts.append(word.left(n));
    }
    return texts;
}

void BM_TypingWithNarrowing(benchmark::State& state) {
    const LocationSearch::Index index(rows());
    index.positions(LocationSearch::SortOrder::Ping);
    const QStringList texts = typedTexts();
    LocationSearch::Narrowing narrowing;
    std::size_t n = 0;
    for (auto _ : state) {
        const ServerList found = LocationSearch::search(index, texts.at(int(n++ % texts.size())),
                                                        {LocationSearch::FilterBy::P2P},
                                                        LocationSearch::SortOrder::Ping, &narrowing);
        benchmark::DoNotOptimize(found);
    }
    state.counters["rows"] = kRows;
}
BENCHMARK(BM_TypingWithNarrowing)->Unit(benchmark::kMicrosecond);

// The baseline: a plain case-insensitive substring scan of the names, no
// folding, no filter, no order.
ServerList linearScan(const ServerList& list, const QString& text) {
    ServerList found;
    for (const ServerPtr& row : list) {
        if (row->name.contains(text, Qt::CaseInsensitive))
            found.append(row);
    }
    return found;
}

void BM_LinearScan(benchmark::State& state) {
    std::size_t n = 0;
    for (auto _ : state) {
        const ServerList found = linearScan(rows(), kKeystrokes.at(int(n++ % kKeystrokes.size())));
        benchmark::DoNotOptimize(found);
    }
    state.counters["rows"] = kRows;
}
BENCHMARK(BM_LinearScan)->Unit(benchmark::kMicrosecond);

// Building the index when a list arrives (folding every row, the three
// orders on first use).
void BM_BuildIndex(benchmark::State& state) {
    for (auto _ : state) {
        const LocationSearch::Index index(rows());
        benchmark::DoNotOptimize(index.positions(LocationSearch::SortOrder::Popularity));
    }
}
BENCHMARK(BM_BuildIndex)->Unit(benchmark::kMillisecond);

// --- settings store with the large cached list -----------------------------------

std::shared_ptr<const KeelInventory> inventory() { return generatedInventory(kDataCentres); }

// A settings file in a temporary folder, as the application has one.
struct FileStore {
    QTemporaryDir folder;
    std::unique_ptr<UserDefaults> defaults =
        std::make_unique<UserDefaults>(folder.filePath(QStringLiteral("defaults.json")));
    std::shared_ptr<MemoryKeychainBackend> keychain = std::make_shared<MemoryKeychainBackend>();
    NotificationCenter center;

    AppPreferences app() {
        return AppPreferences(*defaults, Keychain(QString::fromLatin1(AppPreferences::KeychainPrefix), keychain),
                              center);
    }
};

// One small setting written while the 10,000-data-centre list is stored:
// the time on the caller's thread.
void BM_SmallWriteWithLargeCache(benchmark::State& state) {
    FileStore store;
    store.app().setCountries(inventory()->countries());
    store.defaults->synchronize();
    qint64 n = 0;
    for (auto _ : state)
        store.defaults->setInteger(QStringLiteral("bench.small"), n++);
    store.defaults->synchronize();
    state.counters["fileBytes"] = double(QFileInfo(store.defaults->filePath()).size());
}
BENCHMARK(BM_SmallWriteWithLargeCache)->Unit(benchmark::kMillisecond);

// Loading the SDK's list through the data fetcher over the file-backed
// store: fetched, stored under "AppPreference.countries", turned into rows.
void BM_FetchCountriesFromSdkIntoFileStore(benchmark::State& state) {
    FileStore store;
    ManualClock clock;
    const KeelDeliver inline_ = [](std::function<void()> work) { work(); };
    KeelManager::Dependencies dependencies;
    dependencies.inventory = inventory();
    dependencies.options = KeelSimulationOptions{};
    dependencies.clock = &clock;
    dependencies.deliver = inline_;
    dependencies.notificationCenter = &store.center;
    dependencies.extensions = std::make_shared<ExtensionManager>(clock, inline_);
    auto sdk = std::make_shared<KeelManager>(std::move(dependencies));
    store.defaults->setString(QString::fromLatin1(User::VpnUsernameKey), QStringLiteral("bench-user"));
    const User user(*store.defaults, Keychain(QString::fromLatin1(User::KeychainPrefix), store.keychain), store.center);
    PreservedPreferences preserved(*store.defaults, user, store.center);
    const AppPreferences app = store.app();
    KeelDataFetcher fetcher(std::make_shared<KeelManagerAdapter>(sdk), ErrorSender(std::make_shared<NoReports>()),
                            EventTracker(std::make_shared<NoTracking>(), app, preserved, BundleInfo(), clock), user,
                            preserved, app, store.center);
    for (auto _ : state) {
        KeelDataFetcher::ServerList found;
        fetcher.fetchCountries({}, [&](const KeelDataFetcher::ServerList& answer, bool) { found = answer; });
        // The SDK's own simulated delay is not the store's: skip it untimed.
        state.PauseTiming();
        clock.advance(std::chrono::milliseconds(200));
        state.ResumeTiming();
        benchmark::DoNotOptimize(found);
    }
    store.defaults->synchronize();
}
BENCHMARK(BM_FetchCountriesFromSdkIntoFileStore)->Unit(benchmark::kMillisecond);

// Median microseconds of `runs` calls of `work`.
template <typename Work> double medianMicros(int runs, Work work) {
    std::vector<double> times;
    times.reserve(std::size_t(runs));
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work(i);
        times.push_back(double(timer.nsecsElapsed()) / 1000.0);
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[std::size_t(runs / 2)];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Keychain::setDefaultBackend(std::make_shared<MemoryKeychainBackend>());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // The keystroke beside the plain scan, as a ratio of medians. A
    // keystroke here scans every row (no narrowing): the worst case.
    const LocationSearch::Index index(rows());
    index.positions(LocationSearch::SortOrder::Ping);
    LocationListModel model;
    const auto keystroke = [&](int i) {
        return LocationSearch::search(index, kKeystrokes.at(i % kKeystrokes.size()), {LocationSearch::FilterBy::P2P},
                                      LocationSearch::SortOrder::Ping);
    };
    const double searchOnly = medianMicros(301, [&](int i) { benchmark::DoNotOptimize(keystroke(i)); });
    const double withReset = medianMicros(301, [&](int i) { model.setRows(keystroke(i)); });
    std::vector<ServerList> answers;
    for (int i = 0; i < int(kKeystrokes.size()); ++i)
        answers.push_back(keystroke(i));
    const double resetOnly =
        medianMicros(301, [&](int i) { model.setRows(answers[std::size_t(i) % answers.size()]); });
    const QStringList texts = typedTexts();
    LocationSearch::Narrowing narrowing;
    const double typing = medianMicros(int(texts.size()) * 10, [&](int i) {
        benchmark::DoNotOptimize(LocationSearch::search(index, texts.at(i % texts.size()),
                                                        {LocationSearch::FilterBy::P2P},
                                                        LocationSearch::SortOrder::Ping, &narrowing));
    });
    const double scan = medianMicros(301, [&](int i) {
        benchmark::DoNotOptimize(linearScan(rows(), kKeystrokes.at(i % kKeystrokes.size())));
    });
    std::printf("keystroke (search + P2P filter + ping order) over %d rows: median %.1f us\n", kRows, searchOnly);
    std::printf("keystroke and the list model's reset it causes: median %.1f us (reset alone %.1f us)\n",
                withReset, resetOnly);
    std::printf("typing words with narrowing: median %.1f us per keystroke\n", typing);
    std::printf("plain linear scan of the same rows: median %.1f us\n", scan);
    std::printf("ratio keystroke with reset / linear scan: %.2f\n", scan > 0 ? withReset / scan : 0.0);
    return 0;
}
