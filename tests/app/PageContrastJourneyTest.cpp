// Every page a user reaches from the side menu, the dashboard and Help, in
// the light and in the dark appearance, each chosen before the program
// starts and each switched to from the other after every page was built:
// every text that shows reads on what is painted beneath it. The page is
// grabbed as it shows, and drawn once more onto a device that keeps where
// each text is painted (TextRecordingDevice): every text is read in its own
// rectangle, whoever paints it (a label, a button, a field, a combo box, a
// list's item delegate, a badge), each run of a rich text apart. The
// background is the colour most painted in that rectangle and the text the
// painted colour farthest from it, so a tile that paints its own fill is
// measured against that fill, and nothing beside a faint text (darker text,
// an icon, a check box's indicator, a border) stands in for it.
//
// Icons that carry a meaning alone are read the same way against 3 to 1:
// the notification cards' close cross and the location rows' cities arrow.
//
// Not measured here: other pictures (flags, stars, borders, the badge's disc
// against the button), texts inside images and animations, hover and
// pressed looks, tool tips and the lists that open in windows of their own,
// and texts that another widget covers.
#include "AppJourney.h"
#include "PrivateSessionBusCheck.h"
#include "Screenshot.h"

#include <AdvancedPreferencesController.h>
#include <ConnectionComponentsController.h>
#include <CountriesViewController1.h>
#include <DashboardLocationsTable.h>
#include <DashboardViewController.h>
#include <DemoAccounts.h>
#include <ExploreTabViewController.h>
#include <FakeFirestoreDocuments.h>
#include <GeneralViewController.h>
#include <HelperInstaller.h>
#include <KeelVPNStatus.h>
#include <L10n.h>
#include <LocationsCellView.h>
#include <NotificationBarController.h>
#include <NotificationCell.h>
#include <PaintedContrast.h>
#include <PreferencesModel.h>
#include <RowView.h>
#include <SectionedLocationCellView.h>
#include <TabButton.h>
#include <TextRecordingDevice.h>
#include <Theme.h>
#include <WaitUntil.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QSet>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>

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

// Whether `painter` paints inside an empty field, whose only text is its
// placeholder.
bool isPlaceholder(const QWidget& painter) {
    for (const QWidget* widget = &painter; widget; widget = widget->parentWidget()) {
        if (const auto* field = qobject_cast<const QLineEdit*>(widget))
            return field->text().isEmpty();
        if (const auto* editor = qobject_cast<const QPlainTextEdit*>(widget))
            return editor->document()->isEmpty();
        if (const auto* editor = qobject_cast<const QTextEdit*>(widget))
            return editor->document()->isEmpty();
    }
    return false;
}

// A name for failure messages: the widget's class and the nearest name of
// ours (Qt names a list's viewport "qt_scrollarea_viewport").
std::string nameOf(const QWidget& painter) {
    const QWidget* named = &painter;
    while ((named->objectName().isEmpty() || named->objectName().startsWith(QLatin1String("qt_"))) &&
           named->parentWidget())
        named = named->parentWidget();
    std::string name = painter.metaObject()->className();
    if (named != &painter)
        name += std::string(" in ") + named->metaObject()->className();
    return name + " \"" + named->objectName().toStdString() + "\"";
}

// Installs the helper tool, or fails to, as the test says.
class ChosenInstaller : public HelperInstaller {
public:
    bool install(QString* error) override {
        if (!installs && error)
            *error = QStringLiteral("refused");
        return installs;
    }

    bool installs = true;
};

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

// An icon that shows on the window, in window coordinates.
struct Icon {
    std::string name;
    QRect area;
};

// The icons that show on `window`: each notification card's close cross and
// each shown location row's cities arrow (without the row's bottom rule).
QList<Icon> shownIcons(QWidget& window) {
    QList<Icon> icons;
    const auto shown = [&window](const QWidget& widget) {
        return widget.isVisible() && widget.window() == &window && !widget.visibleRegion().isEmpty();
    };
    for (NotificationCell* card : window.findChildren<NotificationCell*>()) {
        QWidget* cross = card->crossButton();
        if (shown(*cross))
            icons.append(
                {"a notification card's close cross", QRect(cross->mapTo(&window, QPoint()), cross->size())});
    }
    for (QListView* list : window.findChildren<QListView*>()) {
        if (!shown(*list) || !list->model())
            continue;
        const auto* sectioned = qobject_cast<const SectionedLocationCellView*>(list->itemDelegate());
        const auto* rows = qobject_cast<const LocationsCellView*>(list->itemDelegate());
        if (!sectioned && !rows)
            continue;
        const QRect viewport = list->viewport()->rect();
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            const QRect rect = list->visualRect(index);
            const bool arrow = sectioned ? sectioned->showsArrow(index) : rows->rowView(index).showsArrow();
            if (!arrow || !viewport.contains(rect))
                continue;
            const QRect area = RowView::arrowRect(rect).adjusted(0, 1, 0, -2);
            icons.append({"the cities arrow of \"" + index.data().toString().toStdString() + "\"",
                          area.translated(list->viewport()->mapTo(&window, QPoint()))});
        }
    }
    return icons;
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
        helperInstaller = m_installer;
        // One unread notification: the count badges show.
        backend().firestore().setDocument(notificationPath(), unreadNotification());
        ASSERT_NO_FATAL_FAILURE(startOnDashboard(startsDark() ? Appearance::dark : Appearance::light));
        ASSERT_EQ(Theme::isDark(), startsDark()) << "the program did not start in the chosen appearance";
        advance(std::chrono::seconds(3));
        ASSERT_TRUE(waitUntil(
            [this] {
                advance(std::chrono::milliseconds(500));
                return dashboard() && dashboard()->notificationsButton()->countBadge();
            },
            std::chrono::seconds(30)))
            << "the unread notification never showed its count";
        alerts->shown.clear();
    }

    void TearDown() override { backend().firestore().removeDocument(notificationPath()); }

    static QString notificationPath() {
        return QStringLiteral("users/%1/vpn_accounts/%2/notification/contrast")
            .arg(QLatin1String(DemoAccounts::Uuid), QLatin1String(DemoAccounts::VpnUsername));
    }

    QVariantMap unreadNotification() const {
        const auto text = [](const char* english) { return QVariantMap{{"en", QString::fromLatin1(english)}}; };
        const auto cta = [&](const char* title) {
            return QVariantMap{{"title", text(title)}, {"action", "open-screen"}, {"destination", "dashboard"}};
        };
        return {{"created_on", double(clock->now().toSecsSinceEpoch())},
                {"is_read", false},
                {"category", "app"},
                {"type", "temporary"},
                {"title", text("Your account is ready")},
                {"description", text("Pick a location and press Connect.")},
                {"cta_primary", cta("Choose a location")},
                {"cta_secondary", cta("")},
                {"cta_tertiary", cta("")}};
    }

    static bool dark() { return GetParam().dark; }
    static bool startsDark() { return GetParam().switched ? !dark() : dark(); }

    QWidget* window() const { return app->mainWindow(); }
    DashboardViewController* container() const { return window()->findChild<DashboardViewController*>(); }
    ConnectionComponentsController* dashboard() const {
        return window()->findChild<ConnectionComponentsController*>();
    }
    bool press(const QString& name) { return AppJourney::press(window(), name); }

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
        const qreal scale = grab.devicePixelRatio();
        // The widgets that painted a measured text, and their parents.
        QSet<const QWidget*> painted;
        for (const TextRecordingDevice::Text& text : TextRecordingDevice::record(*window())) {
            const QWidget* painter = text.painter;
            if (!painter || exempt(*painter) || isPlaceholder(*painter))
                continue;
            for (const QWidget* widget = painter; widget; widget = widget->parentWidget())
                painted.insert(widget);
            const QRect area =
                QRectF(QPointF(text.rect.topLeft()) * scale, QSizeF(text.rect.size()) * scale).toAlignedRect();
            const PaintedContrast::Reading reading = PaintedContrast::read(grab, area);
            const double needed = PaintedContrast::required(text.font, painter->logicalDpiY());
            EXPECT_GE(reading.ratio, needed)
                << page.toStdString() << " (" << (dark() ? "dark" : "light") << "): " << nameOf(*painter) << " \""
                << text.text.left(40).toStdString() << "\" is painted in " << reading.text.name().toStdString()
                << " on " << reading.background.name().toStdString() << ": " << reading.ratio << " to 1";
        }
        EXPECT_FALSE(painted.isEmpty()) << "no text shows on " << page.toStdString();
        for (const Icon& icon : shownIcons(*window())) {
            const QRect area = QRectF(QPointF(icon.area.topLeft()) * scale, QSizeF(icon.area.size()) * scale)
                                   .toAlignedRect();
            const PaintedContrast::Reading reading = PaintedContrast::read(grab, area);
            EXPECT_GE(reading.ratio, 3.0)
                << page.toStdString() << " (" << (dark() ? "dark" : "light") << "): " << icon.name
                << " is painted in " << reading.text.name().toStdString() << " on "
                << reading.background.name().toStdString() << ": " << reading.ratio << " to 1";
        }
        // Every label, button and field whose text shows was read.
        for (QWidget* widget : window()->findChildren<QWidget*>()) {
            const QString text = shownText(*widget);
            if (text.isEmpty() || widget->window() != window() || !widget->isVisible() || exempt(*widget))
                continue;
            const QRect area = widget->visibleRegion().boundingRect().translated(widget->mapTo(window(), QPoint()));
            if (area.isEmpty() || !TextRecordingDevice::shows(*window(), *widget, area.center()))
                continue;
            EXPECT_TRUE(painted.contains(widget))
                << page.toStdString() << ": " << nameOf(*widget) << " shows \"" << text.left(40).toStdString()
                << "\" but painted no text the journey could read";
        }
    }

    // As a user changes it: the General pane's appearance list.
    void switchAppearance(bool toDark) {
        ASSERT_NO_FATAL_FAILURE(openFromSideMenu(AppMainTab::Prefences));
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
    // Turns the kill switch on with the helper tool missing, once with an
    // installation that succeeds and once with one that fails: the status
    // line shows each outcome for two seconds.
    void installHelper();

    bool m_measuring = true;
    std::shared_ptr<ChosenInstaller> m_installer = std::make_shared<ChosenInstaller>();
};

void PageContrastJourneyTest::walk() {
    if (container()->selectedTab() != AppMainTab::Dashboard) {
        ASSERT_NO_FATAL_FAILURE(openFromSideMenu(AppMainTab::Dashboard));
    }
    measure(QStringLiteral("dashboard"));
    DashboardLocationsTable* table = dashboard()->locationsTable();
    table->tabButton(DashboardTableModel::Tab::Favorites)->click();
    measure(QStringLiteral("dashboard-favorites"));
    table->tabButton(DashboardTableModel::Tab::Locations)->click();

    ASSERT_TRUE(press(QStringLiteral("Menu")));
    ASSERT_NE(container()->sideMenu(), nullptr);
    measure(QStringLiteral("side-menu"));
    container()->closeSideMenu();
    advance(std::chrono::seconds(1));
    ASSERT_FALSE(container()->isSideMenuOpen());

    ASSERT_TRUE(press(QStringLiteral("Notifications")));
    measure(QStringLiteral("notifications"));
    ASSERT_TRUE(press(L10n::text("notifications.back")));

    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(AppMainTab::Locations));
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

    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(AppMainTab::Dedicated));
    measure(QStringLiteral("dedicated-ip"));

    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(AppMainTab::Support1));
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
        ASSERT_NO_FATAL_FAILURE(openFromSideMenu(tab));
        measure(QString::fromLatin1(page));
    }

    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(AppMainTab::Prefences));
    for (const auto& [pane, page] : {std::pair{PreferencesModel::General, "preferences-general"},
                                     std::pair{PreferencesModel::Protocol, "preferences-protocol"},
                                     std::pair{PreferencesModel::Advanced, "preferences-advanced"},
                                     std::pair{PreferencesModel::Languages, "preferences-languages"}}) {
        ASSERT_TRUE(press(L10n::text(PreferencesModel::titleKey(pane))));
        measure(QString::fromLatin1(page));
        if (pane == PreferencesModel::Advanced) {
            ASSERT_NO_FATAL_FAILURE(installHelper());
        }
    }

    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(AppMainTab::Dashboard));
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

    // A connection that fails: the red bar says so ("Cannot Connect"). With
    // no kill switch on (the helper tool answers 1), no alert comes first.
    helper->reply = HelperReply::fromNumber(1);
    sdk->simulation().failNextDialAsync(5001, std::chrono::milliseconds(300));
    ASSERT_TRUE(press(QStringLiteral("Connect")));
    advance(std::chrono::seconds(10));
    auto* bar = window()->findChild<NotificationBarController*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible()) << "the failed connection shows no bar: "
                                  << alerts->titles().join(QStringLiteral(", ")).toStdString();
    measure(QStringLiteral("dashboard-connect-failed"));
}

void PageContrastJourneyTest::installHelper() {
    AdvancedPreferencesController* advanced = nullptr;
    for (AdvancedPreferencesController* pane : window()->findChildren<AdvancedPreferencesController*>()) {
        if (pane->isVisible())
            advanced = pane;
    }
    ASSERT_NE(advanced, nullptr) << "the Advanced pane does not show";
    const HelperReply answered = helper->reply;
    helper->reply = HelperReply::failed();
    for (const bool installs : {true, false}) {
        m_installer->installs = installs;
        ASSERT_FALSE(advanced->killSwitch()->isChecked());
        advanced->killSwitch()->click();
        advance(std::chrono::milliseconds(100));
        ASSERT_TRUE(advanced->helperStatusLabel()->isVisible());
        ASSERT_EQ(advanced->helperStatusLabel()->text(),
                  L10n::text(installs ? "helpertool.installed" : "helpertool.not.installed"));
        measure(installs ? QStringLiteral("preferences-advanced-helper-installed")
                         : QStringLiteral("preferences-advanced-helper-not-installed"));
        advance(std::chrono::seconds(2));
        if (advanced->killSwitch()->isChecked()) {
            advanced->killSwitch()->click();
            advance(std::chrono::milliseconds(100));
        }
    }
    helper->reply = answered;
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
