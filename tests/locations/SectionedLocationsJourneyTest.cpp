// Journeys through the sectioned location list with its real widgets
// (offscreen), the simulated SDK on a manual clock and in-memory stores:
// search, the filter sheet, the sort sheet, the filter bar, favourites and
// recents, and connecting from a row.
#include "LocationsTest.h"
#include "Screenshot.h"

#include <AppManager.h>
#include <BackButton.h>
#include <CountriesViewController1.h>
#include <CustomSearchField.h>
#include <FilterTypeCellView.h>
#include <FilterViewController.h>
#include <L10n.h>
#include <RowView.h>
#include <SectionedLocationCellView.h>
#include <ShellNavigation.h>
#include <SortViewController.h>

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace std::chrono_literals;

namespace {

using ServerPtr = std::shared_ptr<KeelDataFetcher::Server>;
using Filter = SectionedLocationModel::Filter;
using Kind = SectionedLocationModel::RowKind;

class SectionedLocationsJourneyTest : public LocationsTest {
protected:
    SectionedLocationsJourneyTest() {
        setUpKeel();
        AppManager::shared().isAlphabaticalSortingEnabled = false;
        AppManager::shared().isPopularitySortingEnabled = false;
        AppManager::shared().isPingSortingEnabled = false;
    }

    std::unique_ptr<CountriesViewController1> open() {
        CountriesViewController1::Dependencies d;
        fillShared(d.model);
        d.model.user = [this] { return user(); };
        d.model.dedicatedIPStatus = [this](const QString&, const QString&, CountriesModel::StatusCompletion done) {
            done(statusAnswer);
        };
        d.alerts = alerts;
        d.checkUserCanConnect = [this] { return canConnect; };
        auto screen = std::make_unique<CountriesViewController1>(nullptr, std::move(d));
        screen->resize(400, 600);
        screen->show();
        settle(1s);
        return screen;
    }

    void settle(std::chrono::milliseconds span) {
        for (auto done = 0ms; done < span; done += 100ms)
            advance(100ms);
    }

    static QStringList shownIds(const SectionedLocationModel& sections) {
        QStringList ids;
        for (const ServerPtr& row : sections.currentList())
            ids.append(row->id);
        return ids;
    }

    static QRect rowRect(QListView* view, int row) { return view->visualRect(view->model()->index(row, 0)); }
    static void click(QWidget* widget, const QPoint& at) { QTest::mouseClick(widget, Qt::LeftButton, {}, at); }
    static void clickRow(QListView* view, const QPoint& at) { click(view->viewport(), at); }

    // Presses a tile of the filter bar (row 1) as the user does.
    static void pressFilter(CountriesViewController1& screen, Filter filter) {
        QListView* view = screen.tableView();
        clickRow(view, FilterTypeCellView::tileRect(rowRect(view, 1), int(filter)).center());
    }

    bool canConnect = true;
    ApiResult<CountriesModel::DedicatedIPStatusModel> statusAnswer =
        ApiResult<CountriesModel::DedicatedIPStatusModel>::success({false});
};

} // namespace

TEST_F(SectionedLocationsJourneyTest, SearchTheFilterSheetAndTheSortSheet) {
    auto screen = open();
    SectionedLocationModel& sections = screen->sections();
    const qsizetype all = screen->model().countriesContent().size();
    ASSERT_GT(all, 3);
    EXPECT_EQ(sections.rowCount(), 3 + all);
    EXPECT_EQ(sections.headerText(2), QStringLiteral("LOCATIONS"));

    QTest::keyClicks(screen->searchField(), QStringLiteral("GERM"));
    EXPECT_EQ(shownIds(sections), QStringList{"DE"});
    EXPECT_FALSE(screen->btnP2P()->isEnabled()) << "the filters rest while searching";
    EXPECT_FALSE(screen->btnSort()->isEnabled());
    screen->searchField()->selectAll();
    QTest::keyClicks(screen->searchField(), QStringLiteral("zzzz"));
    EXPECT_EQ(sections.rowCount(), 2) << "nothing found: no list header either";
    EXPECT_TRUE(screen->lblLocation()->isVisibleTo(screen.get()));
    screen->searchField()->selectAll();
    QTest::keyClick(screen->searchField(), Qt::Key_Backspace);
    EXPECT_FALSE(screen->lblLocation()->isVisibleTo(screen.get()));
    EXPECT_TRUE(screen->btnP2P()->isEnabled());
    EXPECT_EQ(sections.rowCount(), 3 + all);

    QTest::keyClicks(screen->searchField(), QString(60, QLatin1Char('a')));
    EXPECT_EQ(screen->searchField()->text().size(), 50) << "the search text is capped";
    screen->searchField()->selectAll();
    QTest::keyClick(screen->searchField(), Qt::Key_Backspace);

    // The filter sheet: P2P on.
    click(screen->btnP2P(), screen->btnP2P()->rect().center());
    ASSERT_TRUE(screen->filterSheet());
    EXPECT_FALSE(screen->filterSheet()->btnP2P()->isChecked());
    click(screen->filterSheet()->btnP2P(), screen->filterSheet()->btnP2P()->rect().center());
    click(screen->filterSheet()->btnProceed(), screen->filterSheet()->btnProceed()->rect().center());
    QCoreApplication::processEvents();
    EXPECT_FALSE(screen->filterSheet() && screen->filterSheet()->isVisible());
    ASSERT_FALSE(sections.currentList().isEmpty());
    EXPECT_LT(sections.currentList().size(), all);
    for (const ServerPtr& row : sections.currentList())
        EXPECT_TRUE(LocationSearch::isP2P(*row)) << row->id.toStdString();
    EXPECT_EQ(tracking->last(QStringLiteral("app_filter_list")),
              (QVariantMap{{QStringLiteral("selected_filters_list"), QStringLiteral("p2p")}}));
    // And off again: the event carries the empty text.
    screen->showFilterVC();
    EXPECT_TRUE(screen->filterSheet()->btnP2P()->isChecked()) << "the sheet opens with the filter shown";
    click(screen->filterSheet()->btnP2P(), screen->filterSheet()->btnP2P()->rect().center());
    click(screen->filterSheet()->btnProceed(), screen->filterSheet()->btnProceed()->rect().center());
    EXPECT_EQ(sections.currentList().size(), all);
    EXPECT_EQ(tracking->last(QStringLiteral("app_filter_list")),
              (QVariantMap{{QStringLiteral("selected_filters_list"), QString()}}));

    // The sort sheet closes on a click outside it, without a choice, and
    // stays open for a click inside it that hits no choice.
    const QStringList before = shownIds(sections);
    click(screen->btnSort(), screen->btnSort()->rect().center());
    ASSERT_TRUE(screen->sortSheet());
    QPointer<SortViewController> sheet = screen->sortSheet();
    // Through the windows, as the window system delivers clicks.
    QTest::mouseClick(sheet->windowHandle(), Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_TRUE(sheet && sheet->isVisible()) << "a click inside the sheet keeps it";
    QTest::mouseClick(screen->windowHandle(), Qt::LeftButton, {},
                      screen->tableView()->viewport()->mapTo(screen.get(), QPoint(5, 5)));
    QCoreApplication::processEvents();
    EXPECT_FALSE(sheet && sheet->isVisible()) << "a click outside closes it";
    EXPECT_FALSE(AppManager::shared().isAlphabaticalSortingEnabled) << "without a choice";
    EXPECT_EQ(shownIds(sections), before);

    click(screen->btnSort(), screen->btnSort()->rect().center());
    ASSERT_TRUE(screen->sortSheet());
    click(screen->sortSheet()->button(0), screen->sortSheet()->button(0)->rect().center());
    QCoreApplication::processEvents();
    EXPECT_TRUE(AppManager::shared().isAlphabaticalSortingEnabled);
    QStringList names;
    for (const ServerPtr& row : sections.currentList())
        names.append(row->name);
    QStringList sortedNames = names;
    std::sort(sortedNames.begin(), sortedNames.end(),
              [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(names, sortedNames);
    Screenshot::save(*screen, QStringLiteral("locations-sectioned"));
}

// Nothing but the filter button tells that the list is narrowed to P2P
// locations (the filter bar keeps its own choice). A checked button was all
// it had, faint in the light appearance and like Sort in the dark one: while
// the sheet's P2P entry is on, its title names P2P and its accessible name
// says the filter is on, through clicks that only open the sheet; the mark
// goes with the filter (OKAY with P2P off, Clear Preferences reaching the
// open sheet, a sign-in).
TEST_F(SectionedLocationsJourneyTest, TheFilterButtonShowsThatTheP2PFilterIsOn) {
    auto screen = open();
    QPushButton* button = screen->btnP2P();
    const auto openSheet = [&] {
        click(button, button->rect().center());
        return screen->filterSheet();
    };
    const auto applyThroughSheet = [&](bool toggle, bool okay) {
        FilterViewController* sheet = openSheet();
        ASSERT_TRUE(sheet);
        if (toggle)
            click(sheet->btnP2P(), sheet->btnP2P()->rect().center());
        QPushButton* answer = okay ? sheet->btnProceed() : sheet->btnCancel();
        click(answer, answer->rect().center());
        QCoreApplication::processEvents();
    };
    const auto expectMark = [&](bool on) {
        EXPECT_EQ(button->isChecked(), on);
        if (on) {
            EXPECT_EQ(button->text(), QStringLiteral("Filter: P2P"));
            EXPECT_EQ(button->accessibleName(), QStringLiteral("Filter, P2P filter on"));
            EXPECT_EQ(button->accessibleDescription(), QStringLiteral("P2P filter on"));
        } else {
            EXPECT_EQ(button->text(), QStringLiteral("Filter"));
            EXPECT_EQ(button->accessibleName(), QStringLiteral("Filter"));
            EXPECT_TRUE(button->accessibleDescription().isEmpty());
        }
        EXPECT_EQ(screen->btnSort()->text(), QStringLiteral("Sort"));
    };
    expectMark(false);

    struct Step {
        const char* name;
        bool toggle;
        bool okay;
        bool filterOn;
    };
    const Step steps[] = {
        {"P2P switched on, OKAY", true, true, true},
        {"opened and cancelled", false, false, true},
        {"switched off, then CANCEL", true, false, true},
        {"opened, OKAY unchanged", false, true, true},
        {"switched off, OKAY", true, true, false},
        {"opened and cancelled while off", false, false, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        applyThroughSheet(step.toggle, step.okay);
        ASSERT_EQ(screen->model().filterOn(LocationSearch::FilterBy::P2P), step.filterOn);
        expectMark(step.filterOn);
    }

    {
        SCOPED_TRACE("preferences cleared while the sheet is open");
        applyThroughSheet(true, true);
        expectMark(true);
        FilterViewController* sheet = openSheet();
        ASSERT_TRUE(sheet);
        preservedPreferences().resetAll();
        QCoreApplication::processEvents();
        ASSERT_FALSE(screen->model().filterOn(LocationSearch::FilterBy::P2P));
        expectMark(false);
        sheet->btnCancel()->click();
        QCoreApplication::processEvents();
        expectMark(false);
    }

    // A sign-in turns the filter off; the button follows.
    applyThroughSheet(true, true);
    expectMark(true);
    pressFilter(*screen, Filter::P2P);
    EXPECT_EQ(screen->cells().filterBar().highlighted(), int(Filter::P2P)) << "the bar keeps its own choice";
    pressFilter(*screen, Filter::All);
    Screenshot::save(*screen, QStringLiteral("locations-filter-on"));
    User account = user();
    account.setLoggedIn(false);
    account.setLoggedIn(true);
    QCoreApplication::processEvents();
    EXPECT_FALSE(screen->model().filterOn(LocationSearch::FilterBy::P2P));
    expectMark(false);
}

// The sort sheet marks the order the list is in, also before any choice
// (a fresh start has every shared flag off), and after the ping setting
// changed the order.
TEST_F(SectionedLocationsJourneyTest, TheSortSheetMarksTheListsOrder) {
    struct Case {
        const char* name;
        bool ping;
        std::optional<int> chosen;
        int marked;
    };
    const Case cases[] = {
        {"fresh start, ping off", false, std::nullopt, 1},
        {"fresh start, ping on", true, std::nullopt, 2},
        {"alphabetical chosen", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppManager::shared().isAlphabaticalSortingEnabled = false;
        AppManager::shared().isPopularitySortingEnabled = false;
        AppManager::shared().isPingSortingEnabled = false;
        preservedPreferences().setEnablePing(c.ping);
        auto screen = open();
        if (c.chosen)
            screen->didSelectSort(*c.chosen);
        click(screen->btnSort(), screen->btnSort()->rect().center());
        ASSERT_TRUE(screen->sortSheet());
        for (int code = 0; code <= 2; ++code)
            EXPECT_EQ(screen->sortSheet()->button(code)->isChecked(), code == c.marked) << code;
        screen->sortSheet()->close();
        QCoreApplication::processEvents();
    }
}

TEST_F(SectionedLocationsJourneyTest, TheFilterBarFavouritesAndRecents) {
    auto screen = open();
    QListView* view = screen->tableView();
    SectionedLocationModel& sections = screen->sections();
    const qsizetype all = screen->model().countriesContent().size();

    pressFilter(*screen, Filter::Favorites);
    EXPECT_EQ(screen->filterType(), Filter::Favorites);
    EXPECT_EQ(screen->cells().filterBar().highlighted(), int(Filter::Favorites));
    ASSERT_EQ(sections.rowCount(), 3);
    EXPECT_EQ(sections.kind(2), Kind::Empty) << "one empty-list row, no header";
    EXPECT_EQ(SectionedLocationCellView::emptyText(int(Filter::Favorites)),
              QStringLiteral("Mark a location as a favorite to find it here."));
    for (QWidget* control : std::initializer_list<QWidget*>{screen->searchField(), screen->btnP2P(), screen->btnSort()})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();

    pressFilter(*screen, Filter::All);
    EXPECT_EQ(screen->filterType(), Filter::All);
    EXPECT_TRUE(screen->searchField()->isEnabled());
    const ServerPtr first = sections.server(3);
    ASSERT_TRUE(first);
    clickRow(view, RowView::favoriteRect(rowRect(view, 3)).center());
    EXPECT_TRUE(first->favorite);
    ASSERT_EQ(preservedPreferences().favorites().size(), 1);
    EXPECT_EQ(sdkCalls(QStringLiteral("connect")), 0) << "the star does not connect";

    pressFilter(*screen, Filter::Favorites);
    ASSERT_EQ(sections.rowCount(), 4);
    EXPECT_EQ(sections.kind(3), Kind::Favorite);
    EXPECT_EQ(sections.server(3)->id, first->id);
    clickRow(view, RowView::favoriteRect(rowRect(view, 3)).center());
    EXPECT_TRUE(preservedPreferences().favorites().isEmpty());
    EXPECT_EQ(sections.kind(2), Kind::Empty) << "the favourites list follows the store";

    pressFilter(*screen, Filter::Recents);
    EXPECT_EQ(sections.kind(2), Kind::Empty);
    pressFilter(*screen, Filter::P2P);
    ASSERT_GT(sections.currentList().size(), 0);
    EXPECT_LT(sections.currentList().size(), all);
    for (const ServerPtr& row : sections.currentList())
        EXPECT_TRUE(LocationSearch::isP2P(*row));
    EXPECT_EQ(sections.headerText(2), QStringLiteral("P2P"));
}

// The cursor keys (the arrows, Home, End, the page keys) pass over the
// section headers ("SERVER TYPE", then the list's own) and the empty-list
// line: no ring is drawn over a caption.
// Rows under All: 0 "SERVER TYPE", 1 the filter bar, 2 "LOCATIONS", 3... the
// locations; under Favorites with one favourite: 2 "FAVORITES", 3 it; with
// none: 2 the empty-list line.
struct HeaderMove {
    const char* name;
    Filter filter;
    int favorites;
    int from;
    Qt::Key key;
    int to;
    Kind lands;
};

void PrintTo(const HeaderMove& move, std::ostream* out) {
    *out << move.name;
}

class CursorOverHeaders : public SectionedLocationsJourneyTest,
                          public ::testing::WithParamInterface<HeaderMove> {};

TEST_P(CursorOverHeaders, TheCursorKeysPassOverTheSectionHeaders) {
    const HeaderMove& move = GetParam();
    if (move.favorites > 0) {
        PreservedPreferences prefs = preservedPreferences();
        prefs.setFavorites({countryRow(QStringLiteral("NL"), QStringLiteral("Netherlands"))});
    }
    auto screen = open();
    if (move.filter != Filter::All)
        pressFilter(*screen, move.filter);
    QListView* view = screen->tableView();
    const SectionedLocationModel& sections = screen->sections();
    ASSERT_GT(sections.rowCount(), move.to);
    ASSERT_NE(sections.kind(move.from), Kind::Header);
    view->setFocus();
    view->selectionModel()->setCurrentIndex(sections.index(move.from), QItemSelectionModel::NoUpdate);
    QTest::keyClick(view, move.key);
    const int row = view->currentIndex().row();
    EXPECT_EQ(row, move.to) << "the cursor is on \"" << sections.headerText(row).toStdString() << "\"";
    EXPECT_EQ(sections.kind(row), move.lands);
    EXPECT_EQ(sdkCalls(QStringLiteral("connect")), 0) << "a cursor key connected";
}

INSTANTIATE_TEST_SUITE_P(
    Moves, CursorOverHeaders,
    ::testing::Values(
        HeaderMove{"UpFromTheBarStaysOffServerType", Filter::All, 0, 1, Qt::Key_Up, 1, Kind::FilterBar},
        HeaderMove{"DownFromTheBarPassesLocations", Filter::All, 0, 1, Qt::Key_Down, 3, Kind::Location},
        HeaderMove{"UpFromTheFirstLocationPassesLocations", Filter::All, 0, 3, Qt::Key_Up, 1,
                   Kind::FilterBar},
        HeaderMove{"HomeStopsOnTheBar", Filter::All, 0, 5, Qt::Key_Home, 1, Kind::FilterBar},
        HeaderMove{"PageUpStopsOnTheBar", Filter::All, 0, 5, Qt::Key_PageUp, 1, Kind::FilterBar},
        HeaderMove{"DownFromTheBarPassesFavorites", Filter::Favorites, 1, 1, Qt::Key_Down, 3, Kind::Favorite},
        HeaderMove{"UpFromTheFavouritePassesFavorites", Filter::Favorites, 1, 3, Qt::Key_Up, 1,
                   Kind::FilterBar},
        HeaderMove{"DownFromTheBarStaysOffTheEmptyLine", Filter::Favorites, 0, 1, Qt::Key_Down, 1,
                   Kind::FilterBar},
        HeaderMove{"EndStaysOffTheEmptyLine", Filter::Favorites, 0, 1, Qt::Key_End, 1, Kind::FilterBar}),
    [](const ::testing::TestParamInfo<HeaderMove>& info) { return std::string(info.param.name); });

TEST_F(SectionedLocationsJourneyTest, ARowConnectsOncePerClickAndNotWhileDialling) {
    auto screen = open();
    QListView* view = screen->tableView();
    const ServerPtr first = screen->sections().server(3);
    ASSERT_TRUE(first);

    canConnect = false;
    clickRow(view, rowRect(view, 3).center());
    settle(300ms);
    EXPECT_EQ(sdkCalls(QStringLiteral("connect")), 0) << "the account check refused";

    canConnect = true;
    clickRow(view, rowRect(view, 1).topLeft() + QPoint(2, 2)); // the bar, beside its tiles
    clickRow(view, rowRect(view, 2).center());
    settle(300ms);
    EXPECT_EQ(sdkCalls(QStringLiteral("connect")), 0) << "the filter bar and the header connect nothing";

    clickRow(view, rowRect(view, 3).center());
    run();
    clickRow(view, rowRect(view, 4).center());
    settle(1500ms);
    EXPECT_EQ(sdkCalls(QStringLiteral("connect")), 1) << "a second row while dialling is ignored";
    EXPECT_EQ(sdk->getCurrentVPNStatus(), 3);
    ASSERT_TRUE(appPreferences().lastConnection().has_value());
    EXPECT_EQ(appPreferences().lastConnection()->server->id, first->id);
}

TEST_F(SectionedLocationsJourneyTest, ADedicatedIpWhoseStatusCannotBeCheckedShowsTheErrorAndConnectsNothing) {
    auto screen = open();
    RequestError offline;
    offline.domain = QString::fromLatin1(RequestError::ClientDomain);
    offline.code = -1009;
    statusAnswer = ApiResult<CountriesModel::DedicatedIPStatusModel>::failure(offline);
    PreservedPreferences prefs = preservedPreferences();
    prefs.setAutomaticProtocol(true);
    screen->activateRow(builtInDedicatedRow());
    settle(1s);
    EXPECT_EQ(sdkCalls(QStringLiteral("connect")), 0);
    ASSERT_EQ(alerts->shown.size(), 1u);
    EXPECT_EQ(alerts->shown.front().title, QStringLiteral("Dedicated IP Not Checked"));
}

namespace {

TEST_F(SectionedLocationsJourneyTest, TheBackControlGoesBackToTheDashboard) {
    QList<AppMainTab> shown;
    const auto navigation =
        center.addObserver(QString::fromLatin1(ScreenNotificationNames::AppShowController),
                           [&shown](const Notification& notification) {
                               if (const std::optional<AppMainTab> tab = ShellNavigation::tabOf(notification))
                                   shown.append(*tab);
                           });
    auto screen = open();
    QPushButton* back = screen->backButton();
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->isVisible());
    EXPECT_NE(qobject_cast<BackButton*>(back), nullptr) << "not the kit's back control";
    EXPECT_EQ(back->accessibleName(), L10n::text("locations.back"));
    click(back, back->rect().center());
    EXPECT_EQ(shown, QList<AppMainTab>{AppMainTab::Dashboard});
}

} // namespace
