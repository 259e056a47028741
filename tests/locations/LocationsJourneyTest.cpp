// Journeys through the country list with its "All" and "Favorites" tabs
// with real widgets (offscreen), the simulated SDK on a manual clock and
// in-memory stores: search, the P2P filter, the sort sheet, favourites, the
// cities arrow, connecting from a row and the refusal alerts.
#include "LocationsTest.h"
#include "Screenshot.h"

#include <AfterTunnelDown.h>
#include <AlertPresenting.h>
#include <AppManager.h>
#include <CountriesViewController.h>
#include <ExploreController.h>
#include <FilterViewController.h>
#include <L10n.h>
#include <LocationListModel.h>
#include <RowView.h>
#include <SortViewController.h>

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QAccessible>
#include <QTest>

using namespace std::chrono_literals;

namespace {

using ServerPtr = std::shared_ptr<KeelDataFetcher::Server>;

class LocationsJourneyTest : public LocationsTest {
protected:
    LocationsJourneyTest() {
        setUpKeel();
        AppManager::shared().isAlphabaticalSortingEnabled = false;
        AppManager::shared().isPopularitySortingEnabled = false;
        AppManager::shared().isPingSortingEnabled = false;
    }

    template <typename D> void fill(D& d) {
        fillShared(d);
    }

    std::unique_ptr<CountriesViewController> open() {
        CountriesViewController::Dependencies d;
        fill(d.model);
        d.model.user = [this] { return user(); };
        d.model.orderingTimeout = orderingTimeout;
        d.alerts = alerts;
        d.checkUserCanConnect = [this] { return canConnect; };
        auto countries = std::make_unique<CountriesViewController>(nullptr, std::move(d));
        countries->resize(400, 600);
        countries->show();
        settle(1s);
        return countries;
    }

    void settle(std::chrono::milliseconds span) {
        for (auto done = 0ms; done < span; done += 100ms)
            advance(100ms);
    }

    static QStringList shownIds(const LocationListModel& list) {
        QStringList ids;
        for (const ServerPtr& row : list.rows())
            ids.append(row->id);
        return ids;
    }

    static QRect rowRect(QListView* view, int row) { return view->visualRect(view->model()->index(row, 0)); }

    static void click(QListView* view, const QPoint& at) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    }

    bool canConnect = true;
    std::chrono::milliseconds orderingTimeout{30'000};
};

} // namespace

TEST_F(LocationsJourneyTest, SearchFilterAndSortTheCountryList) {
    auto screen = open();
    CountriesViewController* countries = screen.get();
    LocationListModel& list = countries->listModel();
    ASSERT_GT(list.rowCount(), 3);
    EXPECT_EQ(list.rowCount(), countries->model().countriesContent().size());

    QTest::keyClicks(countries->searchField(), QStringLiteral("GERM"));
    EXPECT_EQ(shownIds(list), QStringList{"DE"});
    EXPECT_FALSE(countries->p2pButton()->isEnabled()) << "the filters rest while searching";
    countries->searchField()->selectAll();
    QTest::keyClicks(countries->searchField(), QStringLiteral("zzzz"));
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_TRUE(countries->labelLocations()->isVisibleTo(countries));
    countries->searchField()->clear();
    countries->searchTextChanged(QString());
    EXPECT_FALSE(countries->labelLocations()->isVisibleTo(countries));
    EXPECT_TRUE(countries->p2pButton()->isEnabled());

    QTest::mouseClick(countries->p2pButton(), Qt::LeftButton);
    ASSERT_GT(list.rowCount(), 0);
    for (const ServerPtr& row : list.rows())
        EXPECT_TRUE(LocationSearch::isP2P(*row)) << row->id.toStdString();
    EXPECT_EQ(tracking->last(QStringLiteral("app_filter_list")),
              (QVariantMap{{QStringLiteral("selected_filters_list"), QStringLiteral("p2p")}}));
    QTest::mouseClick(countries->p2pButton(), Qt::LeftButton);
    EXPECT_EQ(list.rowCount(), countries->model().countriesContent().size());

    // The sort sheet: alphabetical.
    QTest::mouseClick(countries->sortButton(), Qt::LeftButton);
    ASSERT_TRUE(countries->sortSheet());
    EXPECT_TRUE(countries->sortSheet()->isVisible());
    EXPECT_TRUE(countries->sortSheet()->button(1)->isChecked()) << "popularity is the order shown";
    QTest::mouseClick(countries->sortSheet()->button(0), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(countries->sortSheet() && countries->sortSheet()->isVisible()) << "a choice closes the sheet";
    EXPECT_TRUE(AppManager::shared().isAlphabaticalSortingEnabled);
    QStringList names;
    for (const ServerPtr& row : list.rows())
        names.append(row->name);
    QStringList sortedNames = names;
    std::sort(sortedNames.begin(), sortedNames.end(),
              [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(names, sortedNames);

    Screenshot::save(*screen, QStringLiteral("locations-countries"));

    // A screen reader turns a radio with its toggle action, not a click: it
    // chooses all the same.
    QTest::mouseClick(countries->sortButton(), Qt::LeftButton);
    ASSERT_TRUE(countries->sortSheet());
    QAccessibleInterface* popularity = QAccessible::queryAccessibleInterface(countries->sortSheet()->button(1));
    ASSERT_TRUE(popularity && popularity->actionInterface());
    popularity->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QCoreApplication::processEvents();
    EXPECT_FALSE(countries->sortSheet() && countries->sortSheet()->isVisible());
    EXPECT_TRUE(AppManager::shared().isPopularitySortingEnabled);
}

TEST_F(LocationsJourneyTest, FavouritesTabFollowsTheStar) {
    auto screen = open();
    CountriesViewController* countries = screen.get();
    QListView* view = countries->tableView();
    const ServerPtr first = countries->listModel().server(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(countries->favoritesTab()->text(), QStringLiteral("Favorites (0)"));

    click(view, RowView::favoriteRect(rowRect(view, 0)).center());
    EXPECT_TRUE(first->favorite);
    ASSERT_EQ(preservedPreferences().favorites().size(), 1);
    EXPECT_EQ(preservedPreferences().favorites().front()->id, first->id);
    EXPECT_EQ(countries->favoritesTab()->text(), QStringLiteral("Favorites (1)"));
    EXPECT_EQ(sdkCalls(QStringLiteral("connect")), 0) << "the star does not connect";

    QTest::mouseClick(countries->favoritesTab(), Qt::LeftButton);
    EXPECT_EQ(shownIds(countries->listModel()), QStringList{first->id});
    EXPECT_FALSE(countries->sortButton()->isEnabled());

    // Removing the last favourite goes back to all locations.
    click(view, RowView::favoriteRect(rowRect(view, 0)).center());
    EXPECT_TRUE(preservedPreferences().favorites().isEmpty());
    EXPECT_TRUE(countries->allTab()->isChecked());
    settle(1s);
    EXPECT_EQ(countries->listModel().rowCount(), countries->model().countriesContent().size());
}

TEST_F(LocationsJourneyTest, ConnectFromACountryRowAndTheRefusalAlerts) {
    auto screen = open();
    CountriesViewController* countries = screen.get();
    QListView* view = countries->tableView();
    const ServerPtr first = countries->listModel().server(0);

    canConnect = false;
    click(view, rowRect(view, 0).center());
    settle(300ms);
    EXPECT_EQ(sdkCalls(QStringLiteral("connect")), 0) << "the account check refused";

    canConnect = true;
    user().setStatus(User::Status::Expired);
    click(view, rowRect(view, 0).center());
    settle(500ms);
    ASSERT_EQ(alerts->shown.size(), 1u) << "the refusal is not silent";

    user().setStatus(User::Status::Active);
    click(view, rowRect(view, 0).center());
    settle(1500ms);
    EXPECT_EQ(sdk->getCurrentVPNStatus(), 3);
    ASSERT_TRUE(appPreferences().lastConnection().has_value());
    EXPECT_EQ(appPreferences().lastConnection()->server->id, first->id);
    EXPECT_EQ(appPreferences().lastConnection()->selectedInterface, KeelTypes::SelectedInterface::List);
}

TEST_F(LocationsJourneyTest, TheArrowAndReturnOpenACountrysCitiesInTheAllTabOnly) {
    auto screen = open();
    CountriesViewController* countries = screen.get();
    QListView* view = countries->tableView();
    QSignalSpy opened(countries, &CountriesViewController::showCities);
    canConnect = false;
    const int row = rowWithCities(countries->listModel());
    ASSERT_GE(row, 0);
    const ServerPtr country = countries->listModel().server(row);
    view->scrollTo(view->model()->index(row, 0));
    click(view, RowView::arrowRect(rowRect(view, row)).center());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.at(0).at(0).value<ServerPtr>(), country);

    // The keyboard (and an assistive tool) reaches the row by its name.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->text(QAccessible::Name), QStringLiteral("Locations"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(countries->searchField())->text(QAccessible::Name),
              QStringLiteral("Search"));
    EXPECT_EQ(view->model()->index(row, 0).data(Qt::AccessibleTextRole).toString(), country->name);
    view->setFocus();
    view->setCurrentIndex(view->model()->index(row, 0));
    QTest::keyClick(view, Qt::Key_Return);
    ASSERT_EQ(opened.size(), 2) << "Return opens the cities as the arrow does";

    // Starred, the country shows no arrow in the favourites tab: its stored
    // copy keeps the cities of the day it was starred.
    click(view, RowView::favoriteRect(rowRect(view, row)).center());
    ASSERT_TRUE(country->favorite);
    QTest::mouseClick(countries->favoritesTab(), Qt::LeftButton);
    ASSERT_EQ(countries->listModel().rowCount(), 1);
    ASSERT_TRUE(countries->listModel().server(0)->servers.has_value());
    click(view, RowView::arrowRect(rowRect(view, 0)).center());
    view->setCurrentIndex(view->model()->index(0, 0));
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(opened.size(), 2) << "no cities from the favourites tab";

    QTest::mouseClick(countries->allTab(), Qt::LeftButton);
    settle(1s);
    click(view, RowView::arrowRect(rowRect(view, row)).center());
    EXPECT_EQ(opened.size(), 3) << "the arrow is back in All";
    EXPECT_EQ(sdkCalls(QStringLiteral("connect")), 0);
}

TEST_F(LocationsJourneyTest, TheRefreshComesBackAfterATimedOutOrdering) {
    preservedPreferences().setEnablePing(true);
    orderingTimeout = 50ms;
    auto screen = open();
    settle(2s);
    ExploreController* line = screen->explore();
    ASSERT_TRUE(line->isVisible());
    QTest::mouseClick(line->refreshButton(), Qt::LeftButton);
    EXPECT_FALSE(line->refreshButton()->isEnabled());
    settle(2s);
    EXPECT_TRUE(line->refreshButton()->isEnabled()) << "the ordering gave up: the refresh is offered again";
}

TEST_F(LocationsJourneyTest, PingRefreshOrdersByLatency) {
    PreservedPreferences prefs = preservedPreferences();
    prefs.setEnablePing(true);
    auto screen = open();
    settle(5s);
    CountriesViewController* countries = screen.get();
    EXPECT_EQ(countries->model().sortOrder(), LocationSearch::SortOrder::Ping);
    const auto pingedBefore = preservedPreferences().pingedAt();
    ASSERT_TRUE(pingedBefore.has_value());
    settle(60s);
    center.post(QStringLiteral("RefreshPingValues"));
    settle(5s);
    ASSERT_TRUE(preservedPreferences().pingedAt().has_value());
    EXPECT_GT(*preservedPreferences().pingedAt(), *pingedBefore);
    int last = 0;
    for (const ServerPtr& row : countries->listModel().rows()) {
        if (!LocationSearch::isMeasured(row->latency))
            break;
        EXPECT_GE(row->latency, last);
        last = row->latency;
    }
}

TEST_F(LocationsJourneyTest, TheFilterSheetAndTheRequestForAMissingLocation) {
    auto screen = open();
    CountriesViewController* countries = screen.get();
    LocationListModel& list = countries->listModel();
    const qsizetype all = countries->model().countriesContent().size();

    QTest::mouseClick(countries->filterButton(), Qt::LeftButton);
    ASSERT_TRUE(countries->filterSheet());
    EXPECT_FALSE(countries->filterSheet()->btnP2P()->isChecked()) << "no P2P filter yet";
    QTest::mouseClick(countries->filterSheet()->btnP2P(), Qt::LeftButton);
    QTest::mouseClick(countries->filterSheet()->btnProceed(), Qt::LeftButton);
    ASSERT_GT(list.rowCount(), 0);
    EXPECT_LT(list.rowCount(), all);
    for (const ServerPtr& row : list.rows())
        EXPECT_TRUE(LocationSearch::isP2P(*row));
    EXPECT_TRUE(countries->p2pButton()->isChecked()) << "the P2P button shows the sheet's answer";
    EXPECT_EQ(tracking->last(QStringLiteral("app_filter_list")),
              (QVariantMap{{QStringLiteral("selected_filters_list"), QStringLiteral("p2p")}}));
    countries->filterBy();
    QTest::mouseClick(countries->filterSheet()->btnP2P(), Qt::LeftButton);
    QTest::mouseClick(countries->filterSheet()->btnProceed(), Qt::LeftButton);
    EXPECT_EQ(list.rowCount(), all);
    EXPECT_EQ(tracking->last(QStringLiteral("app_filter_list")),
              (QVariantMap{{QStringLiteral("selected_filters_list"), QString()}}));

    // A search that finds nothing offers to ask for the location.
    EXPECT_FALSE(countries->requestLocationButton()->isVisibleTo(countries));
    QTest::keyClicks(countries->searchField(), QStringLiteral("Atlantis"));
    ASSERT_TRUE(countries->requestLocationButton()->isVisibleTo(countries));
    QTest::mouseClick(countries->requestLocationButton(), Qt::LeftButton);
    EXPECT_EQ(tracking->last(QStringLiteral("app_submit_request_location")),
              (QVariantMap{{QStringLiteral("search_bar_content"), QStringLiteral("Atlantis")},
                           {QStringLiteral("search_filter"), QStringLiteral("none")}}));
    ASSERT_EQ(alerts->shown.size(), 1u);
    EXPECT_EQ(alerts->shown.front().title, L10n::text("request.location.alert.title"));
    countries->searchField()->clear();
    countries->searchTextChanged(QString());
    EXPECT_FALSE(countries->requestLocationButton()->isVisibleTo(countries));
}
