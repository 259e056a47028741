// The city list's model over the simulated SDK: a latency refresh during a
// search measures the whole country, and a refresh that does not answer in
// time lets go so that the next one can start.
#include "LocationsTest.h"

#include <CitiesControllerModel.h>
#include <CountriesModel.h>

using namespace std::chrono_literals;

namespace {

using ServerPtr = std::shared_ptr<KeelDataFetcher::Server>;

class CitiesControllerModelTest : public LocationsTest {
protected:
    CitiesControllerModelTest() {
        setUpKeel();
        PreservedPreferences prefs = preservedPreferences();
        prefs.setEnablePing(true);
    }

    void settle(std::chrono::milliseconds span) {
        for (auto done = 0ms; done < span; done += 100ms)
            advance(100ms);
    }

    // The cities of the first country with several, as the lists load them.
    QList<ServerPtr> someCities() {
        CountriesModel::Dependencies d;
        fillShared(d);
        CountriesModel countries(d);
        countries.fetchCountries();
        settle(5s);
        for (const ServerPtr& country : countries.countriesContent()) {
            if (country->servers && country->servers->size() >= 3)
                return *country->servers;
        }
        return {};
    }

    std::unique_ptr<CitiesControllerModel> model(std::chrono::milliseconds timeout) {
        CitiesControllerModel::Dependencies d;
        fillShared(d);
        d.refreshTimeout = timeout;
        return std::make_unique<CitiesControllerModel>(d);
    }
};

} // namespace

TEST_F(CitiesControllerModelTest, ARefreshDuringASearchMeasuresEveryCityOfTheCountry) {
    QList<ServerPtr> cities = someCities();
    ASSERT_GE(cities.size(), 3);
    for (const ServerPtr& city : cities)
        city->latency = 0;
    auto cityModel = model(30s);
    cityModel->setCities(cities, QStringLiteral("Somewhere"));
    cityModel->setSearchingValue(cities.front()->name);
    ASSERT_LT(cityModel->content().size(), cities.size()) << "the search narrows the list";

    cityModel->refreshPings();
    EXPECT_TRUE(cityModel->fetching());
    settle(3s);
    EXPECT_FALSE(cityModel->fetching());
    ASSERT_EQ(cityModel->contentWithCities().size(), cities.size());
    for (const ServerPtr& city : cityModel->contentWithCities())
        EXPECT_TRUE(LocationSearch::isMeasured(city->latency)) << city->name.toStdString();
    EXPECT_FALSE(cityModel->content().isEmpty());
    EXPECT_LT(cityModel->content().size(), cities.size()) << "the search still applies";
}

TEST_F(CitiesControllerModelTest, ARefreshThatDoesNotAnswerInTimeLetsGo) {
    QList<ServerPtr> cities = someCities();
    ASSERT_FALSE(cities.isEmpty());
    // Shorter than the SDK's answer: the ordering comes too late.
    auto cityModel = model(50ms);
    cityModel->setCities(cities, QStringLiteral("Somewhere"));
    const QList<ServerPtr> before = cityModel->contentWithCities();
    cityModel->refreshPings();
    ASSERT_TRUE(cityModel->fetching());
    advance(100ms);
    EXPECT_FALSE(cityModel->fetching()) << "the wait ended";
    settle(2s);
    EXPECT_EQ(cityModel->contentWithCities(), before) << "a late answer changes nothing";
    cityModel->refreshPings();
    EXPECT_TRUE(cityModel->fetching()) << "the next refresh starts";
}
