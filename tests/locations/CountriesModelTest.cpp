// The country list model over the simulated SDK: loading with and without
// latency ordering, failures, favourites, and connecting from a row.
#include "LocationsTest.h"

#include <AfterTunnelDown.h>
#include <AlertPresenting.h>
#include <AppManager.h>
#include <CountriesModel.h>
#include <ScreenNotificationNames.h>

#include <KeelErrorCode.h>

using namespace std::chrono_literals;

namespace {

using ServerPtr = std::shared_ptr<KeelDataFetcher::Server>;

class RecordingDelegate : public ContentUpdateDelegate, public CountriesModelDelegate {
public:
    void reloadRow(const QString& id) override { rows.append(id); }
    void reloadAll() override { ++all; }
    void systemExtensionRequired() override { ++extensions; }
    QStringList rows;
    int all = 0;
    int extensions = 0;
};

class CountriesModelTest : public LocationsTest {
protected:
    CountriesModelTest() { engine = setUpKeel(); }

    std::unique_ptr<CountriesModel> makeModel() {
        CountriesModel::Dependencies d;
        fillShared(d);
        d.user = [this] { return user(); };
        auto model = std::make_unique<CountriesModel>(std::move(d));
        model->setDelegate(&delegate);
        model->setCountriesDelegate(&delegate);
        model->addObservers();
        return model;
    }

    static QStringList ids(const QList<ServerPtr>& rows) {
        QStringList out;
        for (const ServerPtr& r : rows)
            out.append(r->id);
        return out;
    }

    // Moves time on in small steps, so that answers that start new timers
    // (a retry, the next latency ordering) run within the span.
    void settle(std::chrono::milliseconds span) {
        for (auto done = 0ms; done < span; done += 100ms)
            advance(100ms);
    }

    Keel engine = keel();
    RecordingDelegate delegate;
};

} // namespace

TEST_F(CountriesModelTest, LoadsCountriesByPopularityWithEachCountryFollowedByItsCities) {
    auto model = makeModel();
    std::vector<bool> answers;
    model->fetchCountries([&](bool ok) { answers.push_back(ok); });
    model->fetchCountries([&](bool ok) { answers.push_back(ok); });
    EXPECT_TRUE(model->fetching());
    advance(500ms);

    EXPECT_EQ(answers, (std::vector<bool>{true, true})) << "the caller during the load is answered too";
    EXPECT_EQ(sdkCalls(QStringLiteral("getCountries")), 1);
    EXPECT_FALSE(model->fetching());
    ASSERT_FALSE(model->content().isEmpty());
    EXPECT_EQ(model->sortOrder(), LocationSearch::SortOrder::Popularity);
    for (qsizetype i = 1; i < model->content().size(); ++i)
        EXPECT_GE(model->content()[i - 1]->priority, model->content()[i]->priority);
    // Country, its cities, next country.
    const auto& all = model->contentWithCities();
    qsizetype at = 0;
    for (const ServerPtr& country : model->countriesContent()) {
        ASSERT_LT(at, all.size());
        EXPECT_EQ(all[at++], country);
        for (const ServerPtr& city : country->servers.value_or(QList<ServerPtr>()))
            EXPECT_EQ(all[at++], city);
    }
    EXPECT_EQ(at, all.size());
}

TEST_F(CountriesModelTest, AFailedLoadIsReportedAndRetriedWithAGrowingBoundedWait) {
    sdk->simulation().failCountries(KeelErrorCode::NotConnected);
    auto model = makeModel();
    std::optional<bool> answer;
    model->fetchCountries([&](bool ok) { answer = ok; });
    advance(500ms);
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(*answer);
    EXPECT_FALSE(model->fetching()) << "a later load is not dropped";

    const int before = sdkCalls(QStringLiteral("getCountries"));
    const auto calls = [&] { return sdkCalls(QStringLiteral("getCountries")) - before; };
    model->fetchCountries();
    settle(900ms);
    EXPECT_EQ(calls(), 1) << "no retry before the first wait is over";
    settle(500ms);
    EXPECT_EQ(calls(), 2) << "first retry after 1 s";
    settle(1500ms);
    EXPECT_EQ(calls(), 2) << "the second wait is longer";
    settle(1000ms);
    EXPECT_EQ(calls(), 3) << "then after 2 s";
    settle(60s);
    EXPECT_EQ(calls(), 5) << "four retries, then it stops";
    settle(10s);
    EXPECT_EQ(calls(), 5);
}

TEST_F(CountriesModelTest, WithPingTheLoadEndsAfterTheCitiesAreOrdered) {
    PreservedPreferences prefs = preservedPreferences();
    prefs.setEnablePing(true);
    auto model = makeModel();
    EXPECT_EQ(model->sortOrder(), LocationSearch::SortOrder::Ping);
    int pinged = 0;
    auto observation = center.addObserver(QString::fromLatin1(ScreenNotificationNames::PingedAtChangedNotification),
                                          [&](const Notification&) {
                                              ++pinged;
                                              EXPECT_TRUE(preservedPreferences().pingedAt().has_value())
                                                  << "stored before the post";
                                          });
    std::optional<bool> answer;
    model->fetchCountries([&](bool ok) { answer = ok; });
    settle(10s);

    ASSERT_TRUE(answer.has_value()) << "the completion runs on the ping road too";
    EXPECT_TRUE(*answer);
    EXPECT_EQ(pinged, 1);
    EXPECT_FALSE(model->fetching());
    // All countries, then all cities.
    const auto& all = model->contentWithCities();
    const qsizetype countries = model->countriesContent().size();
    for (qsizetype i = 0; i < all.size(); ++i)
        EXPECT_EQ(all[i]->type == KeelDataFetcher::ServerType::Country, i < countries) << i;
    // Measured latencies first, lowest first.
    int last = 0;
    for (const ServerPtr& row : model->content()) {
        if (!LocationSearch::isMeasured(row->latency))
            break;
        EXPECT_GE(row->latency, last);
        last = row->latency;
    }
    EXPECT_GT(last, 0) << "latencies were measured";
}

TEST_F(CountriesModelTest, SearchFilterAndFavouritesTab) {
    auto model = makeModel();
    model->fetchCountries();
    advance(500ms);
    model->setSearchingValue(QStringLiteral("germ"));
    EXPECT_EQ(ids(model->content()), QStringList{"DE"});
    model->setFilter(CountriesModel::FilterBy::P2P, true);
    EXPECT_EQ(ids(model->content()), QStringList{"DE"});
    model->setSearchingValue(QString());
    for (const ServerPtr& row : model->content())
        EXPECT_TRUE(LocationSearch::isP2P(*row)) << row->id.toStdString();
    EXPECT_LT(model->content().size(), model->countriesContent().size());
    EXPECT_EQ(model->activeFilterNames(), QStringLiteral("p2p"));

    // A change of login switches the P2P filter off again.
    center.post(QString::fromLatin1(User::LoggedInChangedNotification), true);
    EXPECT_FALSE(model->filterOn(CountriesModel::FilterBy::P2P));
    EXPECT_EQ(model->content().size(), model->countriesContent().size());

    // Favourites: the star of a shown row follows the notification.
    const ServerPtr germany = model->countriesContent().front();
    fetcher()->addFavorite(germany, KeelDataFetcher::FavoriteSource::Location);
    EXPECT_EQ(delegate.rows, QStringList{germany->id});
    model->setFavoriteSelected(true);
    EXPECT_EQ(ids(model->content()), QStringList{germany->id});
    EXPECT_EQ(model->favoritesCount(), 1);
    model->setFavoriteSelected(false);
    center.post(QString::fromLatin1(PreservedPreferences::PreferencesRefreshedNotification));
    for (const ServerPtr& row : model->content())
        EXPECT_FALSE(row->favorite);
}

TEST_F(CountriesModelTest, ApplySortSetsTheOrderAndTheSharedFlags) {
    auto model = makeModel();
    AppManager& flags = AppManager::shared();
    const struct {
        int code;
        bool ping;
        LocationSearch::SortOrder order;
        bool alphabetical, popularity, pingFlag;
    } cases[] = {
        {0, false, LocationSearch::SortOrder::Alphabetical, true, false, false},
        {1, false, LocationSearch::SortOrder::Popularity, false, true, false},
        {2, false, LocationSearch::SortOrder::Popularity, false, true, false},
        {2, true, LocationSearch::SortOrder::Ping, false, false, true},
    };
    for (const auto& c : cases) {
        preservedPreferences().setEnablePing(c.ping);
        model->applySort(c.code);
        EXPECT_EQ(model->sortOrder(), c.order) << c.code;
        EXPECT_EQ(flags.isAlphabaticalSortingEnabled, c.alphabetical) << c.code;
        EXPECT_EQ(flags.isPopularitySortingEnabled, c.popularity) << c.code;
        EXPECT_EQ(flags.isPingSortingEnabled, c.pingFlag) << c.code;
    }
}

TEST_F(CountriesModelTest, ConnectsFromARowAndRedialsOnceTheRunningTunnelIsDown) {
    auto model = makeModel();
    model->fetchCountries();
    advance(500ms);
    const ServerPtr germany = model->countriesContent().front();
    model->connect(germany, false);
    advance(1200ms);
    ASSERT_EQ(sdk->getCurrentVPNStatus(), 3);
    EXPECT_TRUE(alerts->shown.empty());

    ServerPtr other;
    for (const ServerPtr& row : model->countriesContent()) {
        if (row->id != germany->id) {
            other = row;
            break;
        }
    }
    ASSERT_TRUE(other);
    const int dials = sdkCalls(QStringLiteral("connect"));
    model->connect(other, true);
    run();
    EXPECT_GE(sdkCalls(QStringLiteral("disconnectVPN")), 1) << "the running tunnel is taken down";
    settle(5s);
    EXPECT_EQ(sdkCalls(QStringLiteral("connect")) - dials, 1) << "the request is sent once more";
    EXPECT_EQ(sdk->getCurrentVPNStatus(), 3);
    EXPECT_TRUE(alerts->shown.empty()) << "no alert on this road";
    ASSERT_TRUE(appPreferences().lastConnection().has_value());
    EXPECT_EQ(appPreferences().lastConnection()->server->id, other->id);
}

TEST_F(CountriesModelTest, RefusalsShowTheirAlertAndANotReadyExtensionDialsNothing) {
    auto model = makeModel();
    model->fetchCountries();
    advance(500ms);
    user().setStatus(User::Status::Expired);
    model->connect(model->countriesContent().front(), false);
    advance(500ms);
    ASSERT_EQ(alerts->shown.size(), 1u);
    EXPECT_EQ(sdk->getCurrentVPNStatus() == 3, false);

    PreservedPreferences prefs = preservedPreferences();
    prefs.setAutomaticProtocol(false);
    prefs.setSelectedProtocol(VPNProtocol::WireGuard);
    const int dials = sdkCalls(QStringLiteral("connect"));
    model->connect(model->countriesContent().front(), false);
    advance(500ms);
    EXPECT_EQ(delegate.extensions, 1);
    EXPECT_EQ(sdkCalls(QStringLiteral("connect")), dials);
}

TEST_F(CountriesModelTest, DedicatedIpRowFromTheStoredRecord) {
    auto model = makeModel();
    EXPECT_TRUE(model->dedicatedIPServer().isEmpty());
    User account = user();
    account.setDedicatedIPDetail(DedicatedIPDetail{QString(), QStringLiteral("DE"), {}});
    EXPECT_TRUE(model->dedicatedIPServer().isEmpty()) << "an empty IP gives no row";
    const ServerPtr builtIn = builtInDedicatedRow();
    account.setDedicatedIPDetail(DedicatedIPDetail{builtIn->ip, QStringLiteral("DE"), *builtIn->hosts});
    const auto rows = model->dedicatedIPServer();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.front()->type, KeelDataFetcher::ServerType::DedicatedIp);
    EXPECT_EQ(rows.front()->id, builtIn->ip);
    EXPECT_EQ(rows.front()->name, builtIn->ip);
    EXPECT_EQ(rows.front()->code, QStringLiteral("DE"));
}
