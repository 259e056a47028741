// The smaller pieces of the location picker: the last-ping line, the
// personalised servers, the dashboard's location, the web links, the
// dedicated-IP connect road and the settings chooser.
#include "LocationsTest.h"

#include <AfterTunnelDown.h>
#include <AlertPresenting.h>
#include <ConnectionLocationModel.h>
#include <DedicatedConnectFlow.h>
#include <DedicatedViewController.h>
#include <ExploreModel.h>
#include <PersonalizeServerModel.h>
#include <SettingsLocationViewController.h>
#include <StoredValues.h>
#include <WebLinks.h>

#include <QLabel>
#include <QListView>
#include <QTest>
#include <RowView.h>
#include <QPointer>
#include <QPushButton>
#include <QTimeZone>

using namespace std::chrono_literals;

namespace {

using ServerPtr = std::shared_ptr<KeelDataFetcher::Server>;

// The owner of the auto-connect chooser: keeps the row it was handed.
class ChosenLocation : public SettingsLocationSelectionDelegate {
public:
    void setAutoConnectLocation(const ServerPtr& server) override { chosen = server; }
    ServerPtr chosen;
};

class LocationPiecesTest : public LocationsTest {
protected:
    LocationPiecesTest() { setUpKeel(); }

    void settle(std::chrono::milliseconds span) {
        for (auto done = 0ms; done < span; done += 100ms)
            advance(100ms);
    }

    // The auto-connect chooser as its pane shows it, its rows loaded.
    std::unique_ptr<SettingsLocationViewController> showChooser(ChosenLocation& delegate) {
        auto chooser = std::make_unique<SettingsLocationViewController>(nullptr, fetcher(), &center);
        chooser->setDelegate(&delegate);
        chooser->resize(400, 600);
        chooser->show();
        settle(500ms);
        return chooser;
    }

    void fillModel(CountriesModel::Dependencies& d) {
        fillShared(d);
        d.user = [this] { return user(); };
        d.dedicatedIPStatus = [this](const QString& user, const QString& ip, CountriesModel::StatusCompletion done) {
            statusRequests.append(user + QLatin1Char('@') + ip);
            done(statusAnswer);
        };
    }

    void storeLastConnection(const QString& code, std::optional<QString> nas) {
        LastConnection last;
        last.server = countryRow(code, code);
        last.nasIdentifier = std::move(nas);
        StoredValues(*defaults).setCodable<LastConnection>(last, QString::fromLatin1(AppPreferences::LastConnectionKey));
    }

    QStringList statusRequests;
    ApiResult<CountriesModel::DedicatedIPStatusModel> statusAnswer =
        ApiResult<CountriesModel::DedicatedIPStatusModel>::success({false});
};

} // namespace

TEST(ExploreModel, TheLastPingUsesTheCalendarYearAndA24HourClock) {
    const struct {
        QDateTime local;
        QString text;
    } cases[] = {
        {QDateTime(QDate(2024, 3, 5), QTime(14, 7)), QStringLiteral("March 05, 2024 14:07")},
        // The last days of December belong to next year's first week, not
        // to next year.
        {QDateTime(QDate(2024, 12, 30), QTime(9, 5)), QStringLiteral("December 30, 2024 09:05")},
        {QDateTime(QDate(2021, 1, 1), QTime(0, 0)), QStringLiteral("January 01, 2021 00:00")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExploreModel::format(c.local), c.text);
}

TEST_F(LocationPiecesTest, ExploreModelReadsTheStoredPing) {
    ExploreModel model([this] { return preservedPreferences(); });
    EXPECT_EQ(model.lastPing(), QStringLiteral("N/A"));
    PreservedPreferences prefs = preservedPreferences();
    prefs.setPingedAt(QDateTime(QDate(2024, 3, 5), QTime(14, 7)));
    EXPECT_EQ(model.lastPing(), QStringLiteral("March 05, 2024 14:07"));
}

TEST_F(LocationPiecesTest, PersonalisedVerdictsAreKeptPerDataCentreAndBounded) {
    PersonalizeServerModel model(preservedPreferences(), appPreferences());
    storeLastConnection(QStringLiteral("DE"), QStringLiteral("de-a"));
    model.update(true);
    EXPECT_FALSE(preservedPreferences().personalizeServer().has_value()) << "personalisation off: nothing stored";

    PreservedPreferences prefs = preservedPreferences();
    prefs.setEnablePersonaliseServer(true);
    model.update(false);                          // A disliked
    storeLastConnection(QStringLiteral("DE"), QStringLiteral("de-b"));
    model.update(true);                           // B liked
    EXPECT_EQ(model.verdict(), std::optional<bool>(true)) << "B's own verdict, not the first in the country";
    storeLastConnection(QStringLiteral("DE"), QStringLiteral("de-a"));
    EXPECT_EQ(model.verdict(), std::optional<bool>(false));
    model.update(true);                           // A again: one record, moved to the end
    const auto stored = preservedPreferences().personalizeServer().value();
    ASSERT_EQ(stored.value(QStringLiteral("DE")).size(), 2);
    EXPECT_EQ(stored.value(QStringLiteral("DE")).back(), (PersonalizeServer{QStringLiteral("de-a"), true}));

    storeLastConnection(QStringLiteral("FR"), std::nullopt);
    model.update(true);
    EXPECT_FALSE(preservedPreferences().personalizeServer()->contains(QStringLiteral("FR")));
    EXPECT_FALSE(model.verdict().has_value());
    EXPECT_FALSE(model.personalizedServer());

    for (int i = 0; i < PersonalizeServerModel::MaxPerCountry + 10; ++i) {
        storeLastConnection(QStringLiteral("NL"), QStringLiteral("nl-%1").arg(i));
        model.update(i % 2 == 0);
    }
    const auto nl = preservedPreferences().personalizeServer()->value(QStringLiteral("NL"));
    EXPECT_EQ(nl.size(), PersonalizeServerModel::MaxPerCountry);
    EXPECT_EQ(nl.back().identifier, QStringLiteral("nl-%1").arg(PersonalizeServerModel::MaxPerCountry + 9));
}

TEST_F(LocationPiecesTest, TheDashboardsLocationAndItsStarGoByTheStoredFavourites) {
    int status = 1;
    ConnectionLocationModel model([&] { return status; }, fetcher(), preservedPreferences(), appPreferences());
    EXPECT_FALSE(model.server());
    EXPECT_EQ(model.favoriteImage(), QStringLiteral("LocationsFavoriteUnfilledHovered"));

    const ServerPtr recommended = countryRow(QStringLiteral("NL"), QStringLiteral("Netherlands"));
    StoredValues(*defaults).setCodable<ServerPtr>(recommended, QString::fromLatin1(AppPreferences::RecommendedServerKey));
    storeLastConnection(QStringLiteral("DE"), QStringLiteral("de-a"));
    EXPECT_EQ(model.server()->id, QStringLiteral("NL")) << "disconnected: the recommended location";
    status = 3;
    EXPECT_EQ(model.server()->id, QStringLiteral("DE"));

    // The row's own flag says favourite, the stored list does not: the
    // toggle adds it.
    LastConnection last = *appPreferences().lastConnection();
    last.server->favorite = true;
    StoredValues(*defaults).setCodable<LastConnection>(last, QString::fromLatin1(AppPreferences::LastConnectionKey));
    model.toggleFavorite();
    ASSERT_EQ(preservedPreferences().favorites().size(), 1);
    EXPECT_EQ(model.favoriteImage(), QStringLiteral("LocationsFavoriteFilled"));
    model.toggleFavorite();
    EXPECT_TRUE(preservedPreferences().favorites().isEmpty());
}

TEST(WebLinks, TheTableAndItsHoles) {
    WebLinks::Hosts hosts;
    hosts.website = QStringLiteral("https://web.example");
    hosts.signIn = QStringLiteral("https://signin.example");
    EXPECT_EQ(WebLinks::address(0, hosts), QUrl(QStringLiteral("https://web.example")));
    EXPECT_EQ(WebLinks::address(34, hosts), QUrl(QStringLiteral("https://signin.example/applinks/renew")));
    EXPECT_EQ(WebLinks::address(42, hosts),
              QUrl(QStringLiteral("https://signin.example/applinks/addon-details?addon=dedicated-ip")));
    EXPECT_EQ(WebLinks::address(30, hosts)->scheme(), QStringLiteral("itms-apps"));
    EXPECT_FALSE(WebLinks::address(5, hosts).has_value()) << "case 5 opens nothing";
    EXPECT_FALSE(WebLinks::address(-1, hosts).has_value());
    EXPECT_FALSE(WebLinks::address(WebLinks::Count, hosts).has_value());
    for (int i = 0; i < WebLinks::Count; ++i) {
        if (i != 5) {
            EXPECT_TRUE(WebLinks::address(i, hosts).value_or(QUrl()).isValid()) << i;
        }
    }
    EXPECT_EQ(locationsTabbarTypeFromRawValue(1), LocationsTabbarType::Dedicated);
    EXPECT_FALSE(locationsTabbarTypeFromRawValue(2).has_value());
}

TEST_F(LocationPiecesTest, TheDedicatedIpRoadChecksTheProtocolTheStatusAndTheOtherSession) {
    const ServerPtr builtIn = builtInDedicatedRow();
    User account = user();
    account.setDedicatedIPDetail(DedicatedIPDetail{builtIn->ip, QStringLiteral("DE"), *builtIn->hosts});
    DedicatedViewController::Dependencies d;
    fillModel(d.model);
    d.alerts = alerts;
    d.checkUserCanConnect = [] { return true; };
    int kills = 0;
    std::optional<ApiResult<bool>> killAnswer;
    d.killSession = [&](std::function<void(const ApiResult<bool>&)> done) {
        ++kills;
        done(*killAnswer);
    };
    DedicatedViewController screen(nullptr, std::move(d));
    screen.show();
    ASSERT_TRUE(screen.server());
    EXPECT_EQ(screen.titleLabel()->text(), builtIn->ip);
    const auto dials = [&] { return sdkCalls(QStringLiteral("connect")); };

    struct Case {
        const char* name;
        bool automaticProtocol;
        VPNProtocol protocol;
        std::optional<bool> inUse; // none: the status request fails
        std::optional<bool> killWorks;
        int answer;                // button pressed on each alert, in order
        QStringList alertTitles;
        int dialled;
    };
    RequestError failure;
    failure.domain = QString::fromLatin1(RequestError::ClientDomain);
    failure.code = -1009;
    failure.localizedDescription = QStringLiteral("offline");
    const Case cases[] = {
        {"free IP, automatic protocol", true, VPNProtocol::IPSec, false, std::nullopt, 0, {}, 1},
        {"IPSec chosen by hand asks first, then goes on", false, VPNProtocol::IPSec, false, std::nullopt,
         AlertDescription::FirstButton, {QStringLiteral("Protocol Not Supported")}, 1},
        {"IPSec chosen by hand, declined", false, VPNProtocol::IPSec, false, std::nullopt,
         AlertDescription::SecondButton, {QStringLiteral("Protocol Not Supported")}, 0},
        {"IKEv2 chosen by hand asks nothing", false, VPNProtocol::IKEv2, false, std::nullopt, 0, {}, 1},
        {"status failed shows the error, no dial", true, VPNProtocol::IKEv2, std::nullopt, std::nullopt, 0,
         {QStringLiteral("Dedicated IP Not Checked")}, 0},
        {"in use, session ended, then dialled", true, VPNProtocol::IKEv2, true, true,
         AlertDescription::FirstButton, {QStringLiteral("The IP is already in use!")}, 1},
        {"in use, kill failed shows the error, no dial", true, VPNProtocol::IKEv2, true, false,
         AlertDescription::FirstButton,
         {QStringLiteral("The IP is already in use!"), QStringLiteral("Session Not Ended")}, 0},
        {"in use, declined", true, VPNProtocol::IKEv2, true, true, AlertDescription::SecondButton,
         {QStringLiteral("The IP is already in use!")}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        alerts->shown.clear();
        PreservedPreferences prefs = preservedPreferences();
        prefs.setAutomaticProtocol(c.automaticProtocol);
        prefs.setSelectedProtocol(c.protocol);
        statusAnswer = c.inUse ? ApiResult<CountriesModel::DedicatedIPStatusModel>::success({*c.inUse})
                               : ApiResult<CountriesModel::DedicatedIPStatusModel>::failure(failure);
        killAnswer = c.killWorks.value_or(true) ? ApiResult<bool>::success(true) : ApiResult<bool>::failure(failure);
        const int before = dials();
        screen.card()->click();
        // Answer the alerts in turn.
        for (std::size_t i = 0; i < alerts->shown.size(); ++i) {
            if (c.answer)
                alerts->shown[i].respond(c.answer);
        }
        settle(300ms);
        QStringList titles;
        for (const AlertDescription& a : alerts->shown)
            titles.append(a.title);
        EXPECT_EQ(titles, c.alertTitles);
        EXPECT_EQ(dials() - before, c.dialled);
        if (sdk->getCurrentVPNStatus() != 1) {
            keel().keelManager().disconnectVPN();
            settle(2s);
        }
    }
    EXPECT_EQ(statusRequests.front(), QStringLiteral("%1@%2").arg(QString::fromLatin1(kVpnUser), builtIn->ip));
    EXPECT_GE(kills, 2);
}

TEST_F(LocationPiecesTest, TheSettingsChooserSortsByNameAndSurvivesNoSelection) {
    ChosenLocation delegate;
    SettingsLocationViewController chooser(nullptr, fetcher(), &center);
    chooser.setDelegate(&delegate);
    chooser.load();
    settle(500ms);
    ASSERT_GT(chooser.content().size(), 2);
    for (qsizetype i = 1; i < chooser.content().size(); ++i)
        EXPECT_LE(chooser.content()[i - 1]->name, chooser.content()[i]->name);
    chooser.selectRow(-1);
    EXPECT_FALSE(delegate.chosen) << "no row, nothing chosen, no crash";

    int withCities = -1;
    for (int i = 0; i < chooser.content().size(); ++i) {
        if (chooser.content()[i]->servers && !chooser.content()[i]->servers->isEmpty()) {
            withCities = i;
            break;
        }
    }
    ASSERT_GE(withCities, 0);
    const QString country = chooser.content()[withCities]->name;
    chooser.moreButtonClicked(withCities);
    EXPECT_TRUE(chooser.showingCities());
    EXPECT_EQ(chooser.titleText(), country);
    chooser.selectRow(0);
    ASSERT_TRUE(delegate.chosen);
    EXPECT_EQ(delegate.chosen->type, KeelDataFetcher::ServerType::City) << "the city, not its country";
    chooser.backButtonClicked();
    EXPECT_FALSE(chooser.showingCities());
}

TEST_F(LocationPiecesTest, TheGeneralPaneOpensTheChooserWhichLoadsWhenShownAndHandsBackTheRow) {
    class Pane : public QWidget, public SettingsLocationSelectionDelegate {
    public:
        void setAutoConnectLocation(const ServerPtr& server) override { chosen = server; }
        ServerPtr chosen;
    } pane;
    pane.show();
    QPointer<SettingsLocationViewController> chooser =
        SettingsLocationViewController::present(&pane, &pane, fetcher(), &center);
    ASSERT_TRUE(chooser);
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_EQ(chooser->windowModality(), Qt::WindowModal);
    settle(500ms);
    ASSERT_FALSE(chooser->content().isEmpty()) << "the countries load when the chooser shows";
    const ServerPtr first = chooser->content().front();
    chooser->selectRow(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(pane.chosen, first);
    EXPECT_FALSE(chooser) << "the chooser is gone once closed";
}

// The keyboard in the chooser: the arrows move its cursor and choose
// nothing; Return does what a click on the row does, a country with cities
// opens them and any other row is chosen.
TEST_F(LocationPiecesTest, TheSettingsChooserTakesReturnAsAClickAndItsArrowsChooseNothing) {
    ChosenLocation delegate;
    const auto shown = showChooser(delegate);
    SettingsLocationViewController& chooser = *shown;
    int withCities = -1;
    for (int i = 0; i < chooser.content().size() && withCities < 0; ++i) {
        if (chooser.content()[i]->servers && !chooser.content()[i]->servers->isEmpty())
            withCities = i;
    }
    ASSERT_GE(withCities, 0);
    QListView* view = chooser.tableView();
    view->setCurrentIndex(view->model()->index(0, 0));
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(view->currentIndex().row(), 1);
    EXPECT_FALSE(delegate.chosen) << "an arrow chose a row";

    view->setCurrentIndex(view->model()->index(withCities, 0));
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_TRUE(chooser.showingCities()) << "Return does not open the country's cities";
    EXPECT_FALSE(delegate.chosen);
    settle(100ms);
    view->setCurrentIndex(view->model()->index(0, 0));
    const ServerPtr city = chooser.content().front();
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(delegate.chosen, city) << "Return does not choose the city";
}

TEST_F(LocationPiecesTest, TheSettingsChoosersRowsOnlyChoose) {
    ChosenLocation delegate;
    const auto shown = showChooser(delegate);
    SettingsLocationViewController& chooser = *shown;
    ASSERT_FALSE(chooser.content().isEmpty());
    const ServerPtr first = chooser.content().front();
    QListView* view = chooser.tableView();
    // Where the lists draw their star: the chooser has none, the row is chosen.
    const QRect row = view->visualRect(view->model()->index(0, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, RowView::favoriteRect(row).center());
    EXPECT_EQ(delegate.chosen, first);
    EXPECT_FALSE(first->favorite);
    EXPECT_TRUE(preservedPreferences().favorites().isEmpty()) << "the chooser stores no favourite";
}
