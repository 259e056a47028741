// Journeys through the Locations tab as the application builds it (the
// explore container over the sectioned list and the city list) with real
// widgets offscreen, the simulated SDK on a manual clock and in-memory
// stores: the filter bar, a country's cities and back, the row an assistive
// tool finds by its name, the ping line and its refresh.
#include "LocationsTest.h"
#include "Screenshot.h"

#include <AppManager.h>
#include <CountriesViewController1.h>
#include <CustomSearchField.h>
#include <ExploreController.h>
#include <ExploreTabViewController.h>
#include <FilterTypeCellView.h>
#include <L10n.h>
#include <LocationListModel.h>
#include <RowView.h>
#include <SectionedLocationCellView.h>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

using namespace std::chrono_literals;

namespace {

using ServerPtr = std::shared_ptr<KeelDataFetcher::Server>;
using Filter = SectionedLocationModel::Filter;
using Kind = SectionedLocationModel::RowKind;

class ExploreTabJourneyTest : public LocationsTest {
protected:
    ExploreTabJourneyTest() {
        setUpKeel();
        AppManager::shared().isAlphabaticalSortingEnabled = false;
        AppManager::shared().isPopularitySortingEnabled = false;
        AppManager::shared().isPingSortingEnabled = false;
    }

    std::unique_ptr<ExploreTabViewController> open() {
        auto explore = build();
        explore->show();
        settle(1s);
        return explore;
    }

    // The tab as the window builds it at launch, not shown yet.
    std::unique_ptr<ExploreTabViewController> build() {
        ExploreTabViewController::Dependencies d;
        fillShared(d.countries.model);
        d.countries.model.user = [this] { return user(); };
        d.countries.model.orderingTimeout = orderingTimeout;
        d.countries.alerts = alerts;
        d.countries.checkUserCanConnect = [this] { return canConnect; };
        fillShared(d.cities.model);
        d.cities.alerts = alerts;
        d.cities.checkUserCanConnect = [this] { return canConnect; };
        auto explore = std::make_unique<ExploreTabViewController>(nullptr, std::move(d));
        explore->resize(400, 600);
        return explore;
    }

    // Signs `vpnUsername` in, or everybody out when none.
    void signInAs(const std::optional<QString>& vpnUsername) {
        User account = user();
        account.setVpnUsername(vpnUsername);
        account.setLoggedIn(vpnUsername.has_value());
    }

    void settle(std::chrono::milliseconds span) {
        for (auto done = 0ms; done < span; done += 100ms)
            advance(100ms);
    }

    static QRect rowRect(QListView* view, int row) { return view->visualRect(view->model()->index(row, 0)); }
    static void clickRow(QListView* view, const QPoint& at) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    }
    static void pressFilter(CountriesViewController1& screen, Filter filter) {
        QListView* view = screen.tableView();
        clickRow(view, FilterTypeCellView::tileRect(rowRect(view, 1), int(filter)).center());
    }

    // The row of `view` that an assistive tool finds by its accessible name;
    // -1 when no list item carries the name.
    static int accessibleRow(QListView* view, const QString& name) {
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view);
        if (!list)
            return -1;
        for (int i = 0; i < list->childCount(); ++i) {
            QAccessibleInterface* item = list->child(i);
            if (item && item->role() == QAccessible::ListItem && item->text(QAccessible::Name) == name &&
                item->tableCellInterface())
                return item->tableCellInterface()->rowIndex();
        }
        return -1;
    }

    // The ids of `rows`, sorted: the same locations in any order.
    static QStringList ids(const QList<ServerPtr>& rows) {
        QStringList list;
        for (const ServerPtr& row : rows)
            list.append(row->id);
        list.sort();
        return list;
    }

    static QString accessibleName(QWidget* widget) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        return face ? face->text(QAccessible::Name) : QString();
    }

    bool canConnect = true;
    std::chrono::milliseconds orderingTimeout{30'000};
};

} // namespace

TEST_F(ExploreTabJourneyTest, TheLocationsTabShowsTheSectionedListUnderThePingLine) {
    preservedPreferences().setEnablePing(true);
    auto explore = open();
    settle(5s);
    EXPECT_EQ(explore->currentIndex(), 0);
    CountriesViewController1* countries = explore->countries();
    ASSERT_TRUE(countries->isVisible());
    SectionedLocationModel& sections = countries->sections();
    EXPECT_EQ(sections.kind(1), Kind::FilterBar) << "the filter bar heads the list";
    EXPECT_EQ(sections.rowCount(), 3 + countries->model().countriesContent().size());
    ASSERT_TRUE(explore->explore()->isVisible()) << "ping is on: the line of the last ping shows";
    EXPECT_LT(explore->explore()->mapTo(explore.get(), QPoint(0, 0)).y(),
              countries->mapTo(explore.get(), QPoint(0, 0)).y())
        << "the ping line stands above the list";
    EXPECT_NE(explore->explore()->lastPing(), L10n::format("locations.ping.last", {QStringLiteral("N/A")}))
        << "the list's load measured the latencies";
    Screenshot::save(*explore, QStringLiteral("locations-tab"));
}

TEST_F(ExploreTabJourneyTest, ThePfRecentsAndFavouritesFilters) {
    const ServerPtr recent = countryRow(QStringLiteral("FR"), QStringLiteral("France"));
    preservedPreferences().setRecents({recent});
    auto explore = open();
    CountriesViewController1& countries = *explore->countries();
    SectionedLocationModel& sections = countries.sections();
    const qsizetype all = countries.model().countriesContent().size();

    struct Case {
        Filter filter;
        QString header;
    };
    for (const Case& c : {Case{Filter::PF, QStringLiteral("PF")}, Case{Filter::P2P, QStringLiteral("P2P")}}) {
        pressFilter(countries, c.filter);
        EXPECT_EQ(countries.filterType(), c.filter);
        EXPECT_EQ(sections.headerText(2), c.header);
        ASSERT_FALSE(sections.currentList().isEmpty()) << c.header.toStdString();
        EXPECT_LT(sections.currentList().size(), all) << c.header.toStdString();
        const auto by = c.filter == Filter::PF ? LocationSearch::FilterBy::PF : LocationSearch::FilterBy::P2P;
        for (const ServerPtr& row : sections.currentList())
            EXPECT_TRUE(LocationSearch::hasFeature(*row, by)) << c.header.toStdString() << " " << row->id.toStdString();
        EXPECT_FALSE(countries.searchField()->isEnabled()) << "only All searches";
    }

    pressFilter(countries, Filter::Recents);
    ASSERT_EQ(sections.rowCount(), 4);
    EXPECT_EQ(sections.kind(3), Kind::Recent);
    EXPECT_EQ(sections.server(3)->id, recent->id);
    EXPECT_EQ(sections.headerText(2), QStringLiteral("RECENTS"));

    pressFilter(countries, Filter::All);
    const int row = rowWithCities(countries.sections());
    ASSERT_GE(row, 0);
    const ServerPtr starred = sections.server(row);
    QListView* view = countries.tableView();
    view->scrollTo(view->model()->index(row, 0));
    clickRow(view, RowView::favoriteRect(rowRect(view, row)).center());
    ASSERT_TRUE(starred->favorite);
    pressFilter(countries, Filter::Favorites);
    ASSERT_EQ(sections.rowCount(), 4);
    EXPECT_EQ(sections.kind(3), Kind::Favorite);
    EXPECT_EQ(sections.server(3)->id, starred->id);
    EXPECT_FALSE(countries.cells().showsArrow(view->model()->index(3, 0))) << "favourites have no cities arrow";
    EXPECT_EQ(sdkCalls(QStringLiteral("connect")), 0) << "choosing filters connects nothing";
}

TEST_F(ExploreTabJourneyTest, ACountrysCitiesThroughTheContainerConnectAndBack) {
    auto explore = open();
    CountriesViewController1& countries = *explore->countries();
    QListView* view = countries.tableView();
    const int row = rowWithCities(countries.sections());
    ASSERT_GE(row, 0);
    const ServerPtr country = countries.sections().server(row);
    view->scrollTo(view->model()->index(row, 0));
    clickRow(view, RowView::arrowRect(rowRect(view, row)).center());

    ASSERT_EQ(explore->currentIndex(), 1);
    CitiesViewController* cities = explore->cities();
    EXPECT_TRUE(cities->isVisible());
    EXPECT_EQ(cities->model().countryName(), country->name);
    EXPECT_EQ(cities->listModel().rowCount(), country->servers->size());
    EXPECT_EQ(tracking->last(QStringLiteral("app_cities_viewed")),
              (QVariantMap{{QStringLiteral("country"), country->name}}));
    EXPECT_EQ(sdkCalls(QStringLiteral("connect")), 0) << "the arrow opens, it does not connect";

    const ServerPtr city = cities->listModel().server(0);
    QTest::keyClicks(cities->searchField(), city->name.left(3));
    EXPECT_TRUE(cities->listModel().rows().contains(city));
    Screenshot::save(*explore, QStringLiteral("locations-tab-cities"));
    QListView* cityView = cities->tableView();
    clickRow(cityView, rowRect(cityView, int(cities->listModel().rows().indexOf(city))).center());
    settle(1500ms);
    EXPECT_EQ(sdk->getCurrentVPNStatus(), 3);
    ASSERT_TRUE(appPreferences().lastConnection().has_value());
    EXPECT_EQ(appPreferences().lastConnection()->server->id, city->id);
    EXPECT_EQ(appPreferences().lastConnection()->selectedInterface, KeelTypes::SelectedInterface::Search);

    auto* back = cities->findChild<QPushButton*>(QStringLiteral("backButton"));
    ASSERT_TRUE(back);
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(explore->currentIndex(), 0);
    EXPECT_TRUE(countries.isVisible());

    // Opening the same country again shows the same cities.
    clickRow(view, RowView::arrowRect(rowRect(view, row)).center());
    ASSERT_EQ(explore->currentIndex(), 1);
    EXPECT_EQ(cities->model().countryName(), country->name);
    EXPECT_EQ(ids(cities->listModel().rows()), ids(*country->servers));
}

// Back from a country's cities, the list's cursor is on that country, not
// on the caption above the list nor on its first row; whether the cities
// were opened with Return or with the arrow, and left with the keyboard or
// a click.
TEST_F(ExploreTabJourneyTest, BackFromACountrysCitiesPutsTheCursorOnThatCountry) {
    const struct {
        const char* name;
        bool keyboard;
    } roads[] = {{"Return, then Space on Back", true}, {"the arrow, then a click on Back", false}};
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        auto explore = open();
        CountriesViewController1& countries = *explore->countries();
        QListView* view = countries.tableView();
        const int row = rowWithCities(countries.sections());
        ASSERT_GE(row, 0);
        const ServerPtr country = countries.sections().server(row);
        view->scrollTo(view->model()->index(row, 0));
        view->setFocus();
        if (road.keyboard) {
            view->selectionModel()->setCurrentIndex(view->model()->index(row, 0),
                                                    QItemSelectionModel::NoUpdate);
            QTest::keyClick(view, Qt::Key_Return);
        } else {
            clickRow(view, RowView::arrowRect(rowRect(view, row)).center());
        }
        ASSERT_EQ(explore->currentIndex(), 1);
        auto* back = explore->cities()->findChild<QPushButton*>(QStringLiteral("backButton"));
        ASSERT_TRUE(back);
        if (road.keyboard) {
            back->setFocus();
            QTest::keyClick(back, Qt::Key_Space);
        } else {
            QTest::mouseClick(back, Qt::LeftButton);
        }
        settle(2s);
        ASSERT_EQ(explore->currentIndex(), 0);
        const QModelIndex cursor = view->currentIndex();
        ASSERT_TRUE(cursor.isValid()) << "no cursor in the list";
        const SectionedLocationModel& sections = countries.sections();
        ASSERT_EQ(sections.kind(cursor.row()), Kind::Location)
            << "the cursor is on row " << cursor.row() << " \""
            << sections.headerText(cursor.row()).toStdString() << "\"";
        EXPECT_EQ(sections.server(cursor.row())->id, country->id);
        EXPECT_TRUE(view->visualRect(cursor).intersects(view->viewport()->rect()))
            << "the country is scrolled away";
    }
}

TEST_F(ExploreTabJourneyTest, AnAssistiveToolFindsGermanyAndOpensItsCitiesWithTheKeyboard) {
    auto explore = open();
    CountriesViewController1& countries = *explore->countries();
    QListView* view = countries.tableView();
    EXPECT_EQ(accessibleName(countries.searchField()), QStringLiteral("Search"));
    EXPECT_EQ(accessibleName(view), QStringLiteral("Locations"));

    countries.searchField()->setFocus();
    QTest::keyClicks(countries.searchField(), QStringLiteral("ger"));
    const int row = accessibleRow(view, QStringLiteral("Germany"));
    ASSERT_GE(row, 0) << "the row is named after its country";
    ASSERT_TRUE(countries.sections().server(row)->servers.has_value());
    view->setFocus();
    view->setCurrentIndex(view->model()->index(row, 0));
    QTest::keyClick(view, Qt::Key_Return);

    ASSERT_EQ(explore->currentIndex(), 1) << "Return on a country opens its cities";
    CitiesViewController* cities = explore->cities();
    EXPECT_EQ(cities->model().countryName(), QStringLiteral("Germany"));
    EXPECT_EQ(accessibleName(cities->tableView()), QStringLiteral("Cities"));
    EXPECT_EQ(accessibleName(cities->searchField()), QStringLiteral("Search"));
    EXPECT_EQ(sdkCalls(QStringLiteral("connect")), 0);

    const ServerPtr first = cities->listModel().server(0);
    ASSERT_TRUE(first);
    const int cityRow = accessibleRow(cities->tableView(), first->name);
    ASSERT_GE(cityRow, 0);
    cities->tableView()->setFocus();
    cities->tableView()->setCurrentIndex(cities->tableView()->model()->index(cityRow, 0));
    QTest::keyClick(cities->tableView(), Qt::Key_Return);
    settle(1500ms);
    EXPECT_EQ(sdk->getCurrentVPNStatus(), 3) << "Return on a city connects";
    ASSERT_TRUE(appPreferences().lastConnection().has_value());
    EXPECT_EQ(appPreferences().lastConnection()->server->id, first->id);
}

TEST_F(ExploreTabJourneyTest, TheRefreshComesBackAfterATimedOutOrdering) {
    preservedPreferences().setEnablePing(true);
    // Shorter than the simulated SDK's answer: every ordering times out.
    orderingTimeout = 50ms;
    auto explore = open();
    settle(2s);
    ExploreController* line = explore->explore();
    ASSERT_TRUE(line->isVisible());
    ASSERT_FALSE(explore->countries()->model().fetching());

    QTest::mouseClick(line->refreshButton(), Qt::LeftButton);
    EXPECT_TRUE(line->refreshing());
    EXPECT_FALSE(line->refreshButton()->isEnabled()) << "one refresh at a time";
    settle(2s);
    EXPECT_FALSE(explore->countries()->model().fetching());
    EXPECT_FALSE(line->refreshing()) << "the ordering ended without latencies";
    EXPECT_TRUE(line->refreshButton()->isEnabled()) << "the refresh is offered again";

    QTest::mouseClick(line->refreshButton(), Qt::LeftButton);
    EXPECT_TRUE(explore->countries()->model().fetching()) << "and it refreshes again";
    settle(2s);
    EXPECT_TRUE(line->refreshButton()->isEnabled());
}

TEST_F(ExploreTabJourneyTest, TheCitiesRefreshTheirLatenciesWhenTheWindowComesBack) {
    preservedPreferences().setEnablePing(true);
    auto explore = open();
    settle(5s);
    CountriesViewController1& countries = *explore->countries();
    QListView* view = countries.tableView();
    const int row = rowWithCities(countries.sections());
    ASSERT_GE(row, 0);
    view->scrollTo(view->model()->index(row, 0));
    clickRow(view, RowView::arrowRect(rowRect(view, row)).center());
    ASSERT_EQ(explore->currentIndex(), 1);
    settle(5s);
    CitiesViewController* cities = explore->cities();
    ASSERT_FALSE(cities->model().fetching());

    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(explore.get(), &activate);
    EXPECT_TRUE(cities->model().fetching()) << "the window came back: the latencies are measured again";
    settle(5s);
    EXPECT_FALSE(cities->model().fetching());

    // Back on the countries, the hidden city page measures nothing.
    explore->showCountries();
    settle(5s);
    QApplication::sendEvent(explore.get(), &activate);
    EXPECT_FALSE(cities->model().fetching());
}

// The ping line follows the stored setting of whoever is signed in when the
// Locations page appears, not of whoever was signed in when the window was
// built at launch.
TEST_F(ExploreTabJourneyTest, ThePingLineFollowsTheUserSignedInWhenThePageAppears) {
    const QString pinging = QString::fromLatin1(kVpnUser);
    const QString quiet = QStringLiteral("quiet-vpn-user");
    signInAs(pinging);
    preservedPreferences().setEnablePing(true);
    signInAs(quiet);
    preservedPreferences().setEnablePing(false);

    struct Case {
        const char* name;
        std::optional<QString> atLaunch;
    };
    const Case cases[] = {
        {"stored before launch", pinging},
        {"sign-in during the run", std::nullopt},
        {"account switch", quiet},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        signInAs(c.atLaunch);
        auto explore = build();
        settle(1s);
        signInAs(pinging);
        explore->show();
        settle(1s);
        ExploreController* line = explore->explore();
        EXPECT_TRUE(line->showRefreshPingView());
        EXPECT_TRUE(line->isVisible()) << "the user's pings are on: the line shows";
        EXPECT_TRUE(line->refreshButton()->isVisible());

        // And back: the next user has pings off.
        explore->hide();
        signInAs(quiet);
        explore->show();
        settle(1s);
        EXPECT_FALSE(line->isVisible()) << "the user's pings are off: no line";
    }
}
