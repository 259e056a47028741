// Every page a user reaches from the side menu, the dashboard and Help, in
// the light and in the dark appearance, each chosen before the program
// starts and each switched to from the other after every page was built:
// every text that shows reads on what is painted beneath it. The page is
// grabbed as it shows; for each visible label, button (links are labels) and
// field with typed text, the background is the colour most painted beneath
// the text in the grab and the text the painted colour farthest from it, so
// a tile that paints its own fill is measured against that fill, not
// against the palette's window colour.
#include "AppJourney.h"
#include "PrivateSessionBusCheck.h"
#include "Screenshot.h"

#include <AppPreferences.h>
#include <CountriesViewController1.h>
#include <DashboardViewController.h>
#include <DemoAccounts.h>
#include <ExploreTabViewController.h>
#include <GeneralViewController.h>
#include <KeelVPNStatus.h>
#include <L10n.h>
#include <MainWindowController.h>
#include <PaintedContrast.h>
#include <PreferencesModel.h>
#include <TabAppearance.h>
#include <Theme.h>
#include <User.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocumentFragment>

#include <ostream>
#include <string>

namespace {

// Texts measured by other rules, each with its reason. Everything else that
// shows must read.
//
// - Disabled controls: drawn faded on purpose, as the desktop draws them.
//   Among them the location list's P2P and sort buttons, which the list
//   dims to half opacity (and disables) while a filter tile other than All
//   is chosen.
// - Placeholders: the grey hint of an empty field (the location search's
//   157/255 grey, the ticket form's hint) goes away as soon as one types; a
//   field is measured by the text typed into it.
bool exempt(const QWidget& widget) {
    return !widget.isEnabled();
}

// The text a label, a button or a field shows (a field's placeholder does
// not count); empty for anything else.
QString shownText(const QWidget& widget) {
    if (const auto* field = qobject_cast<const QLineEdit*>(&widget))
        return field->text().trimmed();
    if (const auto* editor = qobject_cast<const QPlainTextEdit*>(&widget))
        return editor->toPlainText().trimmed();
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        const bool rich = label->textFormat() == Qt::RichText ||
                          (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
        return (rich ? QTextDocumentFragment::fromHtml(label->text()).toPlainText() : label->text()).trimmed();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return button->text().trimmed();
    return {};
}

struct Walk {
    bool dark;     // the appearance measured
    bool switched; // reached from the other one, with every page built in it
};

void PrintTo(const Walk& walk, std::ostream* out) {
    *out << (walk.dark ? "dark" : "light") << (walk.switched ? " after switching" : " from the start");
}

class PageContrastJourneyTest : public AppJourney, public ::testing::WithParamInterface<Walk> {
public:
    void SetUp() override {
        HV_REQUIRE_PRIVATE_SESSION_BUS(bus);
        offerNoUpdate();
        // A user with a dedicated IP, so that its page shows, whose first
        // sign-in lands on the dashboard.
        User().setDedicatedIPDetail(
            DedicatedIPDetail{QStringLiteral("10.0.0.1"), QStringLiteral("us"), {DedicatedIPHost{}}});
        setTestGroup(DemoAccounts::VpnUsername, "GroupA");
        defaults->setInteger(QString::fromLatin1(AppPreferences::AppearanceKey),
                             static_cast<int>(startsDark() ? Appearance::dark : Appearance::light));
        signIn();
        ASSERT_TRUE(start());
        ASSERT_TRUE(reachMainPage());
        ASSERT_TRUE(waitForDashboard());
        ASSERT_EQ(Theme::isDark(), startsDark()) << "the program did not start in the chosen appearance";
        advance(std::chrono::seconds(3));
        alerts->shown.clear();
    }

    static bool dark() { return GetParam().dark; }
    static bool startsDark() { return GetParam().switched ? !dark() : dark(); }

    QWidget* window() const { return app->mainWindow(); }
    DashboardViewController* container() const { return window()->findChild<DashboardViewController*>(); }
    bool press(const QString& name) { return AppJourney::press(window(), name); }

    // Through the side menu, as a user goes.
    void open(AppMainTab tab) {
        ASSERT_TRUE(press(QStringLiteral("Menu")));
        ASSERT_NE(container()->sideMenu(), nullptr);
        ASSERT_TRUE(AppJourney::press(container()->sideMenu(), L10n::text(TabAppearance::titleKey(tab))));
        ASSERT_EQ(container()->selectedTab(), tab);
    }

    // Grabs the window as it shows and measures every text on it; the
    // grab is kept under the page's name for a look.
    void measure(const QString& page) {
        SCOPED_TRACE(page.toStdString());
        if (!m_measuring)
            return;
        advance(std::chrono::milliseconds(600));
        // Read as is by every measurement below.
        const QImage grab = window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(grab.isNull());
        grab.save(Screenshot::folder() + QStringLiteral("/contrast-%1-%2%3.png")
                                             .arg(page, dark() ? QStringLiteral("dark") : QStringLiteral("light"),
                                                  GetParam().switched ? QStringLiteral("-switched") : QString()));
        int measured = 0;
        for (QWidget* widget : window()->findChildren<QWidget*>()) {
            const QString text = shownText(*widget);
            if (text.isEmpty() || widget->window() != window() || !widget->isVisible() || exempt(*widget))
                continue;
            const QRect area = widget->visibleRegion().boundingRect().translated(widget->mapTo(window(), QPoint()));
            if (area.isEmpty())
                continue;
            ++measured;
            const PaintedContrast::Reading reading = PaintedContrast::read(grab, area);
            const double needed = PaintedContrast::required(widget->font(), widget->logicalDpiY());
            EXPECT_GE(reading.ratio, needed)
                << page.toStdString() << " (" << (dark() ? "dark" : "light") << "): "
                << widget->metaObject()->className() << " \"" << widget->objectName().toStdString() << "\" \""
                << text.left(40).toStdString() << "\" is painted in " << reading.text.name().toStdString() << " on "
                << reading.background.name().toStdString() << ": " << reading.ratio << " to 1";
        }
        EXPECT_GT(measured, 0) << "no text shows on " << page.toStdString();
    }

    // As a user changes it: the General pane's appearance list.
    void switchAppearance(bool toDark) {
        ASSERT_NO_FATAL_FAILURE(open(AppMainTab::Prefences));
        ASSERT_TRUE(press(L10n::text(PreferencesModel::titleKey(PreferencesModel::General))));
        auto* general = window()->findChild<GeneralViewController*>();
        ASSERT_NE(general, nullptr);
        const int index = static_cast<int>(toDark ? Appearance::dark : Appearance::light);
        general->appearanceOptions()->setCurrentIndex(index);
        emit general->appearanceOptions()->activated(index);
        advance(std::chrono::milliseconds(600));
        ASSERT_EQ(Theme::isDark(), toDark);
    }

    void walk();

    bool m_measuring = true;
};

void PageContrastJourneyTest::walk() {
    if (container()->selectedTab() != AppMainTab::Dashboard) {
        ASSERT_NO_FATAL_FAILURE(open(AppMainTab::Dashboard));
    }
    measure(QStringLiteral("dashboard"));

    ASSERT_TRUE(press(QStringLiteral("Notifications")));
    measure(QStringLiteral("notifications"));
    ASSERT_TRUE(press(L10n::text("notifications.back")));

    ASSERT_NO_FATAL_FAILURE(open(AppMainTab::Locations));
    auto* explore = window()->findChild<ExploreTabViewController*>();
    ASSERT_NE(explore, nullptr);
    measure(QStringLiteral("locations"));
    explore->countries()->filterServer(static_cast<int>(CountriesViewController1::Filter::Favorites));
    measure(QStringLiteral("locations-filtered"));
    explore->countries()->filterServer(static_cast<int>(CountriesViewController1::Filter::All));
    CountriesModel::ServerPtr country;
    for (const CountriesModel::ServerPtr& candidate : explore->countries()->model().contentWithCities()) {
        if (candidate->servers && !candidate->servers->isEmpty()) {
            country = candidate;
            break;
        }
    }
    ASSERT_NE(country, nullptr) << "no country with cities";
    explore->openCities(country);
    measure(QStringLiteral("cities"));
    explore->showCountries();

    ASSERT_NO_FATAL_FAILURE(open(AppMainTab::Dedicated));
    measure(QStringLiteral("dedicated-ip"));

    ASSERT_NO_FATAL_FAILURE(open(AppMainTab::Support1));
    measure(QStringLiteral("help"));
    ASSERT_TRUE(press(L10n::text("support.option.faq")));
    measure(QStringLiteral("help-faq"));
    ASSERT_TRUE(press(L10n::text("support.back")));
    ASSERT_TRUE(press(L10n::text("support.option.ticket")));
    // Sent empty: the error line shows.
    ASSERT_TRUE(press(L10n::text("support.ticket.submit")));
    measure(QStringLiteral("help-ticket"));
    auto* message = window()->findChild<QPlainTextEdit*>(QStringLiteral("textViewMessage"));
    ASSERT_NE(message, nullptr);
    message->setPlainText(QStringLiteral("The connection drops every few minutes."));
    measure(QStringLiteral("help-ticket-typed"));
    // The message box follows the appearance too, not only its text.
    const QImage box = message->viewport()->grab().toImage();
    EXPECT_EQ(PaintedContrast::read(box, box.rect()).background.lightness() < 128, Theme::isDark())
        << "the message box keeps the other appearance's fill";
    message->clear();
    ASSERT_TRUE(press(L10n::text("support.back")));
    ASSERT_TRUE(press(L10n::text("support.option.chat")));
    measure(QStringLiteral("help-live-chat"));
    ASSERT_TRUE(press(L10n::text("support.back")));

    for (const auto& [tab, page] : {std::pair{AppMainTab::Profile, "my-account"},
                                    std::pair{AppMainTab::ReferFriend, "refer-a-friend"},
                                    std::pair{AppMainTab::SetupOtherDevices, "set-up-other-devices"},
                                    std::pair{AppMainTab::About, "about"}}) {
        ASSERT_NO_FATAL_FAILURE(open(tab));
        measure(QString::fromLatin1(page));
    }

    ASSERT_NO_FATAL_FAILURE(open(AppMainTab::Prefences));
    for (const auto& [pane, page] : {std::pair{PreferencesModel::General, "preferences-general"},
                                     std::pair{PreferencesModel::Protocol, "preferences-protocol"},
                                     std::pair{PreferencesModel::Advanced, "preferences-advanced"},
                                     std::pair{PreferencesModel::Languages, "preferences-languages"}}) {
        ASSERT_TRUE(press(L10n::text(PreferencesModel::titleKey(pane))));
        measure(QString::fromLatin1(page));
    }

    ASSERT_NO_FATAL_FAILURE(open(AppMainTab::Dashboard));
    if (!m_measuring)
        return;
    // The first click may only fetch the recommended location.
    for (int attempt = 0; attempt < 3 && vpnStatus() != KeelVPNStatus::Connected; ++attempt) {
        if (!press(QStringLiteral("Connect")))
            break;
        advance(std::chrono::seconds(10));
    }
    ASSERT_EQ(vpnStatus(), KeelVPNStatus::Connected) << alerts->titles().join(QStringLiteral(", ")).toStdString();
    measure(QStringLiteral("dashboard-connected"));
    ASSERT_TRUE(press(QStringLiteral("Disconnect")));
    advance(std::chrono::seconds(10));
    ASSERT_EQ(vpnStatus(), KeelVPNStatus::Disconnected);
}

TEST_P(PageContrastJourneyTest, EveryTextOnEveryPageReadsOnWhatIsPaintedBeneathIt) {
    if (GetParam().switched) {
        // Every page built, and left, in the other appearance first.
        m_measuring = false;
        ASSERT_NO_FATAL_FAILURE(walk());
        ASSERT_NO_FATAL_FAILURE(switchAppearance(dark()));
        m_measuring = true;
    }
    walk();
}

INSTANTIATE_TEST_SUITE_P(Appearances, PageContrastJourneyTest,
                         ::testing::Values(Walk{false, false}, Walk{true, false}, Walk{false, true}, Walk{true, true}),
                         [](const ::testing::TestParamInfo<Walk>& info) {
                             return std::string(info.param.dark ? "Dark" : "Light") +
                                    (info.param.switched ? "AfterSwitching" : "FromTheStart");
                         });

} // namespace
