#include <KeelOptimizer.h>
#include <ManualClock.h>

#include <QHash>

#include <gtest/gtest.h>

#include <deque>

namespace {

// Latencies by data-centre id; ids it does not know do not answer.
class TableMeter : public KeelLatencyMeter {
public:
    explicit TableMeter(QHash<QString, int> table) : table_(std::move(table)) {}
    std::optional<int> latencyMs(const KeelDataCenter& dc) const override {
        const auto it = table_.constFind(dc.id);
        if (it == table_.cend())
            return std::nullopt;
        return *it;
    }

private:
    QHash<QString, int> table_;
};

KeelDataCenter dc(const char* id) {
    KeelDataCenter result;
    result.id = QString::fromLatin1(id);
    return result;
}

KeelCity city(qint64 id, std::initializer_list<const char*> centres) {
    KeelCity result;
    result.id = id;
    result.name = QStringLiteral("city %1").arg(id);
    for (const char* c : centres)
        result.dataCenters.append(dc(c));
    return result;
}

KeelCountry country(const char* iso, QList<KeelCity> cities) {
    KeelCountry result;
    result.iso = QString::fromLatin1(iso);
    result.name = result.iso;
    result.cities = std::move(cities);
    return result;
}

QStringList isos(const QList<KeelCountry>& countries) {
    QStringList out;
    for (const KeelCountry& c : countries)
        out.append(c.iso);
    return out;
}

class KeelOptimizerTest : public ::testing::Test {
protected:
    ManualClock clock;
    std::deque<std::function<void()>> delivered;
    KeelOptimizer optimizer{std::make_shared<TableMeter>(QHash<QString, int>{{QStringLiteral("a1"), 80},
                                                                             {QStringLiteral("a2"), 30},
                                                                             {QStringLiteral("b1"), 30},
                                                                             {QStringLiteral("c1"), 10},
                                                                             {QStringLiteral("e1"), 55}}),
                            clock, std::chrono::milliseconds(200),
                            [this](std::function<void()> work) { delivered.push_back(std::move(work)); }};

    // A country list in an order the latencies change: A(30 via a2), B(30),
    // C(10), D (no data centre), E(55, one data centre silent).
    QList<KeelCountry> input() const {
        return {country("A", {city(1, {"a1"}), city(2, {"a2"})}), country("D", {city(6, {})}),
                country("B", {city(3, {"b1"})}), country("C", {city(4, {"c1"})}),
                country("E", {city(5, {"silent", "e1"})})};
    }
};

} // namespace

TEST_F(KeelOptimizerTest, OrdersCountriesByTheirFastestDataCentreAndFillsEveryLevel) {
    const QList<KeelCountry> ordered = optimizer.optimizedCountries(input());
    // Equal latencies keep their given order (A before B); unmeasured last.
    EXPECT_EQ(isos(ordered), (QStringList{"C", "A", "B", "E", "D"}));
    const KeelCountry& a = ordered.at(1);
    EXPECT_EQ(a.latency, 30);
    // Cities keep their order inside the country, each with its own latency.
    EXPECT_EQ(a.cities.at(0).id, 1);
    EXPECT_EQ(a.cities.at(0).latency, 80);
    EXPECT_EQ(a.cities.at(0).dataCenters.at(0).latency, 80);
    EXPECT_EQ(a.cities.at(1).latency, 30);
    const KeelCountry& e = ordered.at(3);
    EXPECT_EQ(e.latency, 55);
    EXPECT_FALSE(e.cities.at(0).dataCenters.at(0).latency.has_value());
    EXPECT_FALSE(ordered.at(4).latency.has_value());
}

TEST_F(KeelOptimizerTest, ForgetsLatenciesTheInputCarried) {
    QList<KeelCountry> stale = input();
    stale[1].latency = 1; // D has nothing to measure
    stale[1].cities[0].latency = 1;
    const QList<KeelCountry> ordered = optimizer.optimizedCountries(stale);
    EXPECT_EQ(ordered.last().iso, QStringLiteral("D"));
    EXPECT_FALSE(ordered.last().latency.has_value());
    EXPECT_FALSE(ordered.last().cities.at(0).latency.has_value());
}

TEST_F(KeelOptimizerTest, AnswersAsynchronouslyAfterTheAnswerDelay) {
    std::optional<QList<KeelCountry>> countries;
    std::optional<QList<KeelCity>> cities;
    optimizer.getOptimizedCountries(input(),
                                    [&](QList<KeelCountry> answer) { countries = std::move(answer); });
    optimizer.getOptimizedCities({city(1, {"a1"}), city(6, {}), city(4, {"c1"})},
                                 [&](QList<KeelCity> answer) { cities = std::move(answer); });

    clock.advance(std::chrono::milliseconds(199));
    EXPECT_TRUE(delivered.empty());
    clock.advance(std::chrono::milliseconds(1));
    ASSERT_EQ(delivered.size(), 2U);
    EXPECT_FALSE(countries.has_value()); // only through the deliverer
    for (auto& work : delivered)
        work();

    ASSERT_TRUE(countries.has_value());
    EXPECT_EQ(isos(*countries), (QStringList{"C", "A", "B", "E", "D"}));
    ASSERT_TRUE(cities.has_value());
    ASSERT_EQ(cities->size(), 3);
    EXPECT_EQ(cities->at(0).id, 4);
    EXPECT_EQ(cities->at(1).id, 1);
    EXPECT_EQ(cities->at(2).id, 6);
}
