// Journeys through the dashboard's panels with the real widgets (offscreen)
// over the simulated SDK on a manual clock: connecting from the locations
// table, the dedicated IP from its tab, the favourites of the left panel,
// the connection details that come in once connected, and the small
// dedicated-IP session sheet and feedback page.
#include "DashboardJourney.h"

#include <ConnectionComponentsController.h>
#include <ConnectionDetailController.h>
#include <ConnectionStateViewController.h>
#include <DashboardLocationsTable.h>
#include <KeelVPNStatus.h>
#include <KillDedicatedSession.h>
#include <L10n.h>
#include <MainViewController.h>
#include <RowView.h>

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {

using ServerPtr = std::shared_ptr<KeelDataFetcher::Server>;

class DashboardPanelsJourneyTest : public DashboardJourney {
protected:
    static constexpr QSize PanelsSize{400, 560};

    DashboardPanelsJourneyTest() { user().setUserNotMigratedToFA(false); }

    ConnectionComponentsController* open() { return DashboardJourney::open(PanelsSize); }
};

TEST_F(DashboardPanelsJourneyTest, ConnectingFromTheTableBringsInTheConnectionDetails) {
    ConnectionComponentsController* dashboard = open();
    DashboardLocationsTable* table = dashboard->locationsTable();
    ASSERT_TRUE(table->isVisible());
    ASSERT_GT(table->tableView()->model()->rowCount(), 3) << "the countries fill the table";
    EXPECT_TRUE(table->tabButton(DashboardTableModel::Tab::Locations)->isVisible());
    EXPECT_FALSE(table->tabButton(DashboardTableModel::Tab::Dedicated)->isVisible()) << "no dedicated IP, no tab";
    EXPECT_FALSE(dashboard->connectionDetail()->isVisible());

    const ServerPtr first = table->model().currentList().front();
    clickRow(table->tableView(), 0);
    run();
    EXPECT_EQ(dashboard->titleLabel()->text(), L10n::text("vpn.connecting.title"));
    waitForConnected();
    ASSERT_EQ(status(), KeelVPNStatus::Connected);
    EXPECT_EQ(appPreferences().lastConnection()->server->code, first->code);
    EXPECT_FALSE(table->isVisible()) << "the table makes room while connected";

    // The details came in once, with the connection's attributes and the
    // location the tunnel reports.
    ConnectionDetailController* details = dashboard->connectionDetail();
    settle(500ms);
    ASSERT_TRUE(details->isVisible());
    EXPECT_TRUE(dashboard->isDetailPresented());
    EXPECT_EQ(details->geometry().bottom(), dashboard->rect().bottom()) << "it sits at the bottom";
    EXPECT_FALSE(details->protocolLabel()->text().isEmpty());
    EXPECT_EQ(details->ipTypeLabel()->text(), L10n::text("connection.details.ip.shared"));
    EXPECT_EQ(portForwardingRequests, 1);
    EXPECT_EQ(details->portForwardingLabel()->text(), L10n::text("connection.details.port.forwarding.failed.to.load"));
    EXPECT_TRUE(details->retryButton()->isVisible());
    EXPECT_FALSE(details->location()->ipLabel()->text().isEmpty());
    EXPECT_TRUE(details->location()->timeLabel()->text().startsWith(QStringLiteral("00:00:")));
    EXPECT_EQ(sdkCalls(QStringLiteral("getConnectedLocation")), 1) << "one request serves the dashboard and the panel";

    // Traffic ticks reach the card, each side with its unit.
    const QString before = details->dataInLabel()->text();
    settle(2s);
    EXPECT_NE(details->dataInLabel()->text(), before);
    EXPECT_TRUE(details->dataInLabel()->text().endsWith(QStringLiteral("KB")));
    EXPECT_TRUE(details->dataOutLabel()->text().endsWith(QStringLiteral("KB")) ||
                details->dataOutLabel()->text().endsWith(QStringLiteral(" B")));

    // Hidden with its arrow, back through the info card's arrow.
    details->closeButton()->click();
    settle(500ms);
    EXPECT_FALSE(details->isVisible());
    ASSERT_TRUE(dashboard->infoCardArrowButton()->isEnabled());
    dashboard->infoCardArrowButton()->click();
    settle(500ms);
    EXPECT_TRUE(details->isVisible());
    EXPECT_EQ(portForwardingRequests, 2) << "every load asks again";

    // The window goes away: no timer of the details ticks.
    page->hide();
    EXPECT_FALSE(details->location()->model().isTimerRunning());
    const QString time = details->location()->timeLabel()->text();
    settle(3s);
    EXPECT_EQ(details->location()->timeLabel()->text(), time);
    page->show();
    settle(1s);
    EXPECT_TRUE(details->location()->model().isTimerRunning());

    // Disconnecting takes the card out and brings the table back.
    keel().keelManager().disconnectVPN();
    settle(3s);
    EXPECT_EQ(status(), KeelVPNStatus::Disconnected);
    EXPECT_FALSE(details->isVisible());
    EXPECT_FALSE(dashboard->isDetailPresented());
    EXPECT_TRUE(table->isVisible());
    EXPECT_FALSE(details->location()->model().isTimerRunning());
    EXPECT_TRUE(presenter->shown.empty());
}

TEST_F(DashboardPanelsJourneyTest, TheDedicatedIpTabConnectsThroughTheDedicatedRoad) {
    const ServerPtr builtIn = builtInDedicatedRow();
    user().setDedicatedIPDetail(DedicatedIPDetail{builtIn->ip, QStringLiteral("DE"), *builtIn->hosts});
    preservedPreferences().setAutomaticProtocol(true);
    ConnectionComponentsController* dashboard = open();
    DashboardLocationsTable* table = dashboard->locationsTable();
    QPushButton* tab = table->tabButton(DashboardTableModel::Tab::Dedicated);
    ASSERT_TRUE(tab->isVisible());
    tab->click();
    ASSERT_EQ(table->tableView()->model()->rowCount(), 1);
    EXPECT_EQ(table->tableView()->model()->index(0, 0).data().toString(), builtIn->ip);

    clickRow(table->tableView(), 0);
    waitForConnected();
    EXPECT_EQ(statusRequests, QStringList{builtIn->ip}) << "the status is asked before the dial";
    ASSERT_EQ(status(), KeelVPNStatus::Connected);
    settle(500ms);
    EXPECT_EQ(dashboard->connectionDetail()->ipTypeLabel()->text(), L10n::text("connection.details.ip.dedicated"));
    EXPECT_TRUE(presenter->shown.empty());
}

TEST_F(DashboardPanelsJourneyTest, TheFavouritesTabShowsTheLeftPanelAndConnectsFromIt) {
    ConnectionComponentsController* dashboard = open();
    DashboardLocationsTable* table = dashboard->locationsTable();
    table->tabButton(DashboardTableModel::Tab::Favorites)->click();
    settle(100ms);
    LeftPanelViewController* panel = table->leftPanel();
    ASSERT_TRUE(panel->isVisible());
    QAbstractItemModel* rows = panel->tableView()->model();
    ASSERT_EQ(rows->rowCount(), 2);
    EXPECT_EQ(rows->index(0, 0).data().toString(), L10n::text("left.panel.favorite.section.title"));
    EXPECT_EQ(rows->index(1, 0).data().toString(), L10n::text("empty.favorites"));
    clickRow(panel->tableView(), 1);
    settle(300ms);
    EXPECT_EQ(sdkCalls(QStringLiteral("connect")), 0) << "the empty line connects nothing";

    preservedPreferences().setFavorites({countryRow(QStringLiteral("NL"), QStringLiteral("Netherlands"))});
    center.post(QString::fromLatin1(KeelDataFetcher::FavoritesUpdatedNotification));
    ASSERT_EQ(rows->rowCount(), 2);
    EXPECT_EQ(rows->index(1, 0).data().toString(), QStringLiteral("Netherlands"));
    clickRow(panel->tableView(), 1);
    waitForConnected();
    ASSERT_EQ(status(), KeelVPNStatus::Connected);
    EXPECT_EQ(appPreferences().lastConnection()->server->code, QStringLiteral("NL"));

    // Back from the connection, the table keeps the tab the user chose.
    keel().keelManager().disconnectVPN();
    settle(3s);
    ASSERT_TRUE(table->isVisible());
    EXPECT_EQ(table->model().tab(), DashboardTableModel::Tab::Favorites);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(presenter->shown.empty());
}

// The favourites tab's heading and empty-list line are no rows to choose:
// the cursor keys pass over them. Rows: 0 the heading, then the favourites
// (or the empty-list line); -1 is no cursor.
struct FavouritesMove {
    const char* name;
    int favorites;
    int from;
    Qt::Key key;
    int to;
};

void PrintTo(const FavouritesMove& move, std::ostream* out) {
    *out << move.name;
}

class FavouritesCursor : public DashboardPanelsJourneyTest,
                         public ::testing::WithParamInterface<FavouritesMove> {};

TEST_P(FavouritesCursor, TheCursorKeysPassOverTheHeadingAndTheEmptyLine) {
    const FavouritesMove& move = GetParam();
    const ServerPtr rows[] = {countryRow(QStringLiteral("NL"), QStringLiteral("Netherlands")),
                              countryRow(QStringLiteral("SE"), QStringLiteral("Sweden"))};
    preservedPreferences().setFavorites(QList<ServerPtr>(rows, rows + move.favorites));
    ConnectionComponentsController* dashboard = open();
    DashboardLocationsTable* table = dashboard->locationsTable();
    table->tabButton(DashboardTableModel::Tab::Favorites)->click();
    settle(100ms);
    QListView* list = table->leftPanel()->tableView();
    ASSERT_TRUE(list->isVisible());
    list->setFocus();
    if (move.from >= 0)
        list->selectionModel()->setCurrentIndex(list->model()->index(move.from, 0),
                                                QItemSelectionModel::NoUpdate);
    QTest::keyClick(list, move.key);
    const QModelIndex cursor = list->currentIndex();
    EXPECT_EQ(cursor.isValid() ? cursor.row() : -1, move.to)
        << "the cursor is on \"" << cursor.data().toString().toStdString() << "\"";
    EXPECT_EQ(sdkCalls(QStringLiteral("connect")), 0) << "a cursor key connected";
}

INSTANTIATE_TEST_SUITE_P(
    Moves, FavouritesCursor,
    ::testing::Values(FavouritesMove{"UpFromTheFirstFavouriteStaysOffTheHeading", 2, 1, Qt::Key_Up, 1},
                      FavouritesMove{"HomeStopsOnTheFirstFavourite", 2, 2, Qt::Key_Home, 1},
                      FavouritesMove{"DownWithNoFavouriteFindsNoRow", 0, -1, Qt::Key_Down, -1}),
    [](const ::testing::TestParamInfo<FavouritesMove>& info) { return std::string(info.param.name); });

TEST_F(DashboardPanelsJourneyTest, AStarInTheTableAddsAFavouriteThatTheFavouritesTabLists) {
    ConnectionComponentsController* dashboard = open();
    DashboardLocationsTable* table = dashboard->locationsTable();
    QListView* list = table->tableView();
    const ServerPtr second = table->model().currentList().at(1);
    const QRect row = list->visualRect(list->model()->index(1, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowView::favoriteRect(row).center());
    settle(300ms);
    const PreservedPreferences::ServerList favorites = preservedPreferences().favorites();
    ASSERT_EQ(favorites.size(), 1);
    EXPECT_EQ(favorites.front()->id, second->id);
    EXPECT_EQ(sdkCalls(QStringLiteral("connect")), 0) << "the star does not connect";

    table->tabButton(DashboardTableModel::Tab::Favorites)->click();
    QAbstractItemModel* rows = table->leftPanel()->tableView()->model();
    ASSERT_EQ(rows->rowCount(), 2);
    EXPECT_EQ(rows->index(1, 0).data().toString(), second->name);
}

TEST(KillDedicatedSessionSheet, AFailedRequestKeepsTheSheetOpenAndSaysWhy) {
    std::optional<ApiResult<bool>> answer;
    int asked = 0;
    KillDedicatedSession::Dependencies d;
    d.killSession = [&](std::function<void(const ApiResult<bool>&)> done) {
        ++asked;
        done(*answer);
    };
    KillDedicatedSession sheet(std::move(d));
    QSignalSpy finished(&sheet, &KillDedicatedSession::finished);
    sheet.show();
    answer = ApiResult<bool>::failure(
        RequestError{QString::fromLatin1(RequestError::ClientDomain), -1009, QStringLiteral("offline"), {}});
    sheet.killButton()->click();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(finished.count(), 0);
    EXPECT_EQ(sheet.errorText(), L10n::text("dedicated.kill.failed.message"));
    EXPECT_TRUE(sheet.killButton()->isEnabled()) << "the user can try again";

    answer = ApiResult<bool>::success(true);
    sheet.killButton()->click();
    EXPECT_EQ(asked, 2);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.front().front().toInt(), 1);
    EXPECT_FALSE(sheet.isVisible());
}

TEST_F(DashboardPanelsJourneyTest, TheMainViewShowsTheVersionAndOpensTheFeedbackPage) {
    MainViewController::Dependencies d;
    d.eventTracker.emplace(eventTracker());
    d.openUrl = [&](const QUrl& url) { opened.append(url); };
    d.versionString = QStringLiteral("3.2.0 (415)");
    MainViewController page(std::move(d));
    EXPECT_EQ(page.versionString(), QStringLiteral("3.2.0 (415)"));
    EXPECT_TRUE(page.versionLabel()->text().contains(QStringLiteral("3.2.0 (415)")));
    page.feedbackButton()->click();
    EXPECT_EQ(tracking->count(QStringLiteral("app_submit_feedback")), 1);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.front().path(), QStringLiteral("/applinks/feedback"));
    EXPECT_EQ(opened.front().scheme(), QStringLiteral("https"));
}

} // namespace
