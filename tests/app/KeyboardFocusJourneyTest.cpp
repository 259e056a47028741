// The keyboard on every page a user reaches from the side menu, the
// dashboard and Help, in the light and in the dark appearance: Tab reaches
// each page's controls; each shows a mark, in and around its rectangle,
// that differs by at least 3 to 1 from what the page shows there when the
// control is not focused; a click on the control leaves no mark; Return
// presses the buttons. And the lists: the arrows move their cursor without
// choosing, Return chooses the row as a click does, and Tab into a list
// without a current row puts the cursor on its first row.
#include "AppJourney.h"
#include "PrivateSessionBusCheck.h"
#include "Screenshot.h"

#include <CitiesViewController.h>
#include <ConnectionStateViewController.h>
#include <CountriesViewController1.h>
#include <DashboardLocationsTable.h>
#include <DashboardViewController.h>
#include <ExploreTabViewController.h>
#include <FaqWebView.h>
#include <FilterTypeCellView.h>
#include <FocusMark.h>
#include <KeelDataFetcher.h>
#include <KeelVPNStatus.h>
#include <InitialViewController.h>
#include <L10n.h>
#include <LoginViewController.h>
#include <MainWindowController.h>
#include <PVButton.h>
#include <SectionedLocationCellView.h>
#include <PreferencesModel.h>
#include <RowView.h>
#include <TabButton.h>
#include <TabsViewController.h>
#include <WebAuthenticationSession.h>
#include <WebPageWindow.h>
#include <Theme.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QPushButton>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cstddef>
#include <cctype>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace {

class KeyboardFocusJourneyTest;

// A page, how a user gets there, and controls that Tab must reach on it
// (named as a screen reader reads them, or by their object name).
struct FocusPage {
    const char* name;
    std::function<void(KeyboardFocusJourneyTest&)> open;
    QStringList controls;
};

struct FocusWalk {
    bool dark;
    const FocusPage* page;
};

void PrintTo(const FocusWalk& walk, std::ostream* out) {
    *out << walk.page->name << (walk.dark ? ", dark" : ", light");
}

class KeyboardFocusJourneyTest : public AppJourney {
public:
    void startIn(bool dark) {
        HV_REQUIRE_PRIVATE_SESSION_BUS(bus);
        ASSERT_NO_FATAL_FAILURE(startOnDashboard(dark ? Appearance::dark : Appearance::light));
        ASSERT_EQ(Theme::isDark(), dark);
        advance(std::chrono::seconds(3));
        alerts->shown.clear();
        QApplication::setActiveWindow(window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    }

    QWidget* window() const { return app->mainWindow(); }
    DashboardViewController* container() const { return window()->findChild<DashboardViewController*>(); }
    ExploreTabViewController* explore() const { return window()->findChild<ExploreTabViewController*>(); }
    bool press(const QString& name) { return AppJourney::press(window(), name); }

    void open(AppMainTab tab) { openFromSideMenu(tab); }
    void openHelpPane(const char* option) {
        ASSERT_NO_FATAL_FAILURE(open(AppMainTab::Support1));
        ASSERT_TRUE(press(L10n::text(option)));
    }
    void openPreferences(PreferencesModel::Tab pane) {
        ASSERT_NO_FATAL_FAILURE(open(AppMainTab::Prefences));
        ASSERT_TRUE(press(L10n::text(PreferencesModel::titleKey(pane))));
    }
    void openCities() {
        ASSERT_NO_FATAL_FAILURE(open(AppMainTab::Locations));
        CountriesModel::ServerPtr country;
        for (const CountriesModel::ServerPtr& candidate : explore()->countries()->model().contentWithCities()) {
            if (candidate->servers && !candidate->servers->isEmpty()) {
                country = candidate;
                break;
            }
        }
        ASSERT_NE(country, nullptr) << "no country with cities";
        explore()->openCities(country);
        advance(std::chrono::milliseconds(600));
    }
    void connect() {
        // The first click may only fetch the recommended location.
        for (int attempt = 0; attempt < 3 && vpnStatus() != KeelVPNStatus::Connected; ++attempt) {
            if (!press(QStringLiteral("Connect")))
                break;
            advance(std::chrono::seconds(10));
        }
        ASSERT_EQ(vpnStatus(), KeelVPNStatus::Connected) << alerts->titles().join(QStringLiteral(", ")).toStdString();
    }

    // What a user calls the control: its name for screen readers, else its
    // object name.
    static QString nameOf(QWidget* widget) {
        const QString name = accessibleName(widget);
        if (!name.isEmpty())
            return name;
        return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                              : widget->objectName();
    }

    // The part of the control that its parents show, in the window.
    QRect shownRect(QWidget& control) const {
        QRect shown(control.mapTo(window(), QPoint(0, 0)), control.size());
        for (QWidget* parent = control.parentWidget(); parent && parent != window(); parent = parent->parentWidget())
            shown &= QRect(parent->mapTo(window(), QPoint(0, 0)), parent->size());
        return shown & window()->rect();
    }

    // A press on the control let go beside it: the mouse gives it the focus
    // and presses nothing.
    void pressBeside(QWidget& control) {
        auto* scrolling = qobject_cast<QAbstractScrollArea*>(&control);
        QWidget& target = scrolling ? *scrolling->viewport() : control;
        const QPoint inside = target.rect().center();
        QTest::mousePress(&target, Qt::LeftButton, {}, inside);
        QTest::mouseRelease(&target, Qt::LeftButton, {}, QPoint(-3 * FocusMark::Reach, -3 * FocusMark::Reach));
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        run();
    }

    // The control reached by Tab: marked; not marked after a click; not
    // marked unfocused. Leaves the focus on it.
    void checkMark(QWidget& control, const QString& page) {
        const QString name = nameOf(&control);
        SCOPED_TRACE(name.toStdString());
        const QRect shown = shownRect(control);
        ASSERT_FALSE(shown.isEmpty()) << "Tab reached a control that does not show";
        const QRect area = shown.adjusted(-FocusMark::Reach, -FocusMark::Reach, FocusMark::Reach, FocusMark::Reach) &
                           window()->rect();
        const auto grab = [&] { return window()->grab(area).toImage().convertToFormat(QImage::Format_RGB32); };
        run();
        const QImage focused = grab();
        pressBeside(control);
        const QImage clicked = grab();
        control.clearFocus();
        run();
        const QImage unfocused = grab();
        const QRect inArea = shown.translated(-area.topLeft());
        const FocusMark::Reading mark = FocusMark::read(focused, unfocused, inArea);
        EXPECT_TRUE(mark.shows()) << page.toStdString() << ": " << name.toStdString() << " shows no mark: "
                                  << mark.marked << " pixels differ by 3 to 1, " << mark.perimeter << " needed";
        const FocusMark::Reading left = FocusMark::read(clicked, unfocused, inArea);
        EXPECT_EQ(left.outside, 0) << page.toStdString() << ": a click leaves a mark around " << name.toStdString();
        control.setFocus(Qt::OtherFocusReason);
        run();
    }

    // Tabs from where the focus is to the control named `control`; null
    // when Tab goes round without reaching it.
    QWidget* tabTo(const char* control) {
        QList<QWidget*> passed;
        for (QWidget* from = QApplication::focusWidget() ? QApplication::focusWidget() : window();;) {
            QTest::keyClick(from, Qt::Key_Tab);
            run();
            from = QApplication::focusWidget();
            if (!from || passed.contains(from))
                return nullptr;
            passed.append(from);
            if (nameOf(from) == QLatin1String(control) || from->objectName() == QLatin1String(control))
                return from;
        }
    }

    // Tabs round the page's controls from where the focus is, checking
    // each; the names (and object names) of the controls reached.
    QStringList walkPage(const QString& page) {
        // Back from a window a page opened (Help's web pages); a click on
        // the page: no mark shows before Tab.
        QApplication::setActiveWindow(window());
        QTest::mouseClick(window(), Qt::LeftButton, {}, QPoint(1, 1));
        run();
        QStringList names;
        QList<QWidget*> reached;
        for (QWidget* from = QApplication::focusWidget() ? QApplication::focusWidget() : window();;) {
            QTest::keyClick(from, Qt::Key_Tab);
            run();
            QWidget* focused = QApplication::focusWidget();
            if (!focused || reached.contains(focused))
                break;
            reached.append(focused);
            names.append(nameOf(focused));
            if (!focused->objectName().isEmpty() && focused->objectName() != names.constLast())
                names.append(focused->objectName());
            // A look at the first few as they show.
            if (reached.size() <= 4)
                Screenshot::save(*window(), QStringLiteral("focus-%1-%2-%3")
                                                .arg(page, QString::number(reached.size()),
                                                     Theme::isDark() ? QStringLiteral("dark") : QStringLiteral("light")));
            checkMark(*focused, page);
            from = focused;
        }
        return names;
    }
};

using Journey = KeyboardFocusJourneyTest;

const FocusPage focusPages[] = {
    {"dashboard",
     [](Journey&) {},
     {"Menu", "Notifications", "recommendedLocation", "buttonConnect", "tab0", "tab1", "tab2", "dashboardTable",
      "ReferAFriendMessageController"}},
    {"notifications", [](Journey& t) { ASSERT_TRUE(t.press(QStringLiteral("Notifications"))); }, {"notificationsBack"}},
    {"locations",
     [](Journey& t) { ASSERT_NO_FATAL_FAILURE(t.open(AppMainTab::Locations)); },
     {"backButton", "searchField", "btnP2P", "btnSort", "tableView"}},
    {"locations-filtered",
     [](Journey& t) {
         ASSERT_NO_FATAL_FAILURE(t.open(AppMainTab::Locations));
         t.explore()->countries()->filterServer(static_cast<int>(CountriesViewController1::Filter::Favorites));
     },
     {"backButton", "tableView"}},
    {"cities", [](Journey& t) { ASSERT_NO_FATAL_FAILURE(t.openCities()); }, {"backButton", "searchField", "tableView"}},
    {"dedicated-ip", [](Journey& t) { ASSERT_NO_FATAL_FAILURE(t.open(AppMainTab::Dedicated)); }, {"Back", "dedicatedCard"}},
    {"help",
     [](Journey& t) { ASSERT_NO_FATAL_FAILURE(t.open(AppMainTab::Support1)); },
     {"backButton", "btn_faq", "btn_support", "btn_chat"}},
    {"help-faq", [](Journey& t) { ASSERT_NO_FATAL_FAILURE(t.openHelpPane("support.option.faq")); }, {"backButton", "openFaqButton"}},
    {"help-ticket",
     [](Journey& t) { ASSERT_NO_FATAL_FAILURE(t.openHelpPane("support.option.ticket")); },
     {"backButton", "textViewMessage", "submitButton", "memberAreaButton"}},
    {"help-live-chat",
     [](Journey& t) { ASSERT_NO_FATAL_FAILURE(t.openHelpPane("support.option.chat")); },
     {"backButton", "liveChatButton"}},
    {"my-account",
     [](Journey& t) { ASSERT_NO_FATAL_FAILURE(t.open(AppMainTab::Profile)); },
     {"copyUsernameButton", "renewButton", "portForwardingButton", "logoutButton"}},
    {"refer-a-friend",
     [](Journey& t) { ASSERT_NO_FATAL_FAILURE(t.open(AppMainTab::ReferFriend)); },
     {"backButton", "referralLink", "shareButton", "emailButton", "copyButton"}},
    {"set-up-other-devices",
     [](Journey& t) { ASSERT_NO_FATAL_FAILURE(t.open(AppMainTab::SetupOtherDevices)); },
     {"platform0", "platform1", "platform2", "platform3", "platform4", "platform5", "platform6", "platform7"}},
    {"about", [](Journey& t) { ASSERT_NO_FATAL_FAILURE(t.open(AppMainTab::About)); }, {"Back", "Read More", "Check for Updates"}},
    {"preferences-general",
     [](Journey& t) { ASSERT_NO_FATAL_FAILURE(t.openPreferences(PreferencesModel::General)); },
     {"General", "Protocol", "Advanced", "Languages", "Start HarborlineVPN when I log in",
      "Connect when HarborlineVPN starts", "Keep the computer awake", "Reconnect after the computer wakes up",
      "Reconnect when the connection drops", "Show connection notifications", "Check for updates automatically"}},
    {"preferences-protocol",
     [](Journey& t) { ASSERT_NO_FATAL_FAILURE(t.openPreferences(PreferencesModel::Protocol)); },
     {"General", "Protocol", "Advanced", "Languages", "Automatic (recommended)"}},
    {"preferences-advanced",
     [](Journey& t) { ASSERT_NO_FATAL_FAILURE(t.openPreferences(PreferencesModel::Advanced)); },
     {"Show ping times in the location lists", "Internet kill switch", "Personalise server choice",
      "Clear Preferences"}},
    {"preferences-languages",
     [](Journey& t) { ASSERT_NO_FATAL_FAILURE(t.openPreferences(PreferencesModel::Languages)); },
     {"General", "Protocol", "Advanced", "Languages", "QListWidget"}},
    {"dashboard-connected",
     [](Journey& t) { ASSERT_NO_FATAL_FAILURE(t.connect()); },
     {"Menu", "Notifications", "recommendedLocation", "buttonConnect", "infoCardArrowBtn", "buttonArrow",
      "connectionProtocolBtn", "buyDedicatedIp", "buyPortForwarding", "ReferAFriendMessageController",
      "feedbackButton", "thumbsUpButton", "thumbsDownButton"}},
};

class KeyboardFocusOnEveryPage : public Journey, public ::testing::WithParamInterface<FocusWalk> {};

TEST_P(KeyboardFocusOnEveryPage, TabReachesEachControlWhichShowsAMarkThatAClickDoesNotLeave) {
    const FocusPage& page = *GetParam().page;
    ASSERT_NO_FATAL_FAILURE(startIn(GetParam().dark));
    ASSERT_NO_FATAL_FAILURE(page.open(*this));
    advance(std::chrono::milliseconds(600));
    const QStringList reached = walkPage(QString::fromLatin1(page.name));
    for (const QString& control : page.controls)
        EXPECT_TRUE(reached.contains(control)) << "Tab does not reach " << control.toStdString() << "; it reaches "
                                               << reached.join(QStringLiteral(", ")).toStdString();
}

// Each of `items` in the light and in the dark appearance.
template <typename Walk, typename Item, std::size_t Count>
std::vector<Walk> inBothAppearances(const Item (&items)[Count]) {
    std::vector<Walk> walks;
    for (const bool dark : {false, true})
        for (const Item& item : items)
            walks.push_back(Walk{dark, &item});
    return walks;
}

// "dashboard-connected", dark: "DashboardConnectedDark".
std::string testName(const char* page, const char* suffix) {
    std::string name;
    bool upper = true;
    for (const char* c = page; *c; ++c) {
        if (*c == '-') {
            upper = true;
            continue;
        }
        name += upper ? char(std::toupper(static_cast<unsigned char>(*c))) : *c;
        upper = false;
    }
    return name + suffix;
}

INSTANTIATE_TEST_SUITE_P(Pages, KeyboardFocusOnEveryPage, ::testing::ValuesIn(inBothAppearances<FocusWalk>(focusPages)),
                         [](const ::testing::TestParamInfo<FocusWalk>& info) {
                             return testName(info.param.page->name, info.param.dark ? "Dark" : "Light");
                         });

// Return on a control that Tab reached does what a click does.
struct ReturnPress {
    const char* name;
    std::function<void(Journey&)> open;
    const char* control;
    std::function<bool(Journey&)> done;
};

void PrintTo(const ReturnPress& press, std::ostream* out) {
    *out << press.name;
}

ConnectionStateViewController* dashboardPage(Journey& t) {
    return qobject_cast<ConnectionStateViewController*>(t.container()->page(AppMainTab::Dashboard));
}

const ReturnPress returnPresses[] = {
    {"menu", [](Journey&) {}, "Menu", [](Journey& t) { return t.container()->isSideMenuOpen(); }},
    {"notifications", [](Journey&) {}, "Notifications",
     [](Journey& t) { return dashboardPage(t)->notificationsPage()->isVisible(); }},
    {"location line", [](Journey&) {}, "recommendedLocation",
     [](Journey& t) { return t.container()->selectedTab() == AppMainTab::Locations; }},
    {"connect", [](Journey&) {}, "buttonConnect",
     [](Journey& t) { return t.vpnStatus() != KeelVPNStatus::Disconnected; }},
    {"favorites tab", [](Journey&) {}, "tab2",
     [](Journey& t) {
         return t.window()->findChild<DashboardLocationsTable*>()->model().tab() == DashboardTableModel::Tab::Favorites;
     }},
    {"refer strip", [](Journey&) {}, "ReferAFriendMessageController",
     [](Journey& t) { return t.container()->selectedTab() == AppMainTab::ReferFriend; }},
    {"notifications back", [](Journey& t) { ASSERT_TRUE(t.press(QStringLiteral("Notifications"))); },
     "notificationsBack", [](Journey& t) { return !dashboardPage(t)->notificationsPage()->isVisible(); }},
    {"locations back", [](Journey& t) { ASSERT_NO_FATAL_FAILURE(t.open(AppMainTab::Locations)); }, "backButton",
     [](Journey& t) { return t.container()->selectedTab() == AppMainTab::Dashboard; }},
    {"cities back", [](Journey& t) { ASSERT_NO_FATAL_FAILURE(t.openCities()); }, "backButton",
     [](Journey& t) { return t.explore()->countries()->isVisible(); }},
    {"help tile", [](Journey& t) { ASSERT_NO_FATAL_FAILURE(t.open(AppMainTab::Support1)); }, "btn_chat",
     [](Journey& t) { return AppJourney::shownButton(t.window(), L10n::text("support.back")) != nullptr; }},
    {"preferences pane", [](Journey& t) { ASSERT_NO_FATAL_FAILURE(t.openPreferences(PreferencesModel::General)); },
     "Advanced",
     [](Journey& t) {
         return AppJourney::shownButton(t.window(), QStringLiteral("Clear Preferences")) != nullptr;
     }},
    {"preferences switch", [](Journey& t) { ASSERT_NO_FATAL_FAILURE(t.openPreferences(PreferencesModel::General)); },
     "Show connection notifications", nullptr},
};

class ReturnOnControls : public Journey, public ::testing::WithParamInterface<ReturnPress> {};

TEST_P(ReturnOnControls, ReturnPressesTheControlTabReached) {
    const ReturnPress& press = GetParam();
    ASSERT_NO_FATAL_FAILURE(startIn(false));
    ASSERT_NO_FATAL_FAILURE(press.open(*this));
    advance(std::chrono::milliseconds(600));
    QWidget* control = tabTo(press.control);
    ASSERT_NE(control, nullptr) << "Tab does not reach " << press.control;
    auto* button = qobject_cast<QAbstractButton*>(control);
    const bool checked = button && button->isChecked();
    std::optional<QSignalSpy> clicks;
    if (button)
        clicks.emplace(button, &QAbstractButton::clicked);
    QTest::keyClick(control, Qt::Key_Return);
    advance(std::chrono::milliseconds(600));
    if (clicks) {
        EXPECT_EQ(clicks->size(), 1) << "Return does not press " << press.control;
    }
    if (button && button->isCheckable()) {
        EXPECT_NE(button->isChecked(), checked) << "Return does not switch " << press.control;
    }
    if (press.done) {
        EXPECT_TRUE(press.done(*this)) << "Return on " << press.control << " does not do what a click does";
    }
}

INSTANTIATE_TEST_SUITE_P(Controls, ReturnOnControls, ::testing::ValuesIn(returnPresses),
                         [](const ::testing::TestParamInfo<ReturnPress>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 name += *c == ' ' ? '_' : *c;
                             return name;
                         });

// A user who only uses the mouse sees no focus ring: each page change that
// the mouse makes (the focus then moves as the program moves it, also into
// a sheet or a window that comes up) leaves no mark anywhere in the window,
// before the click nor after it. Two grabs of a window differ where a mark
// shows: one as it is, one with its focused control's focus taken away.
class MouseOnlyPageChanges;

struct MouseChange {
    const char* name;
    bool signedIn;
    std::function<void(MouseOnlyPageChanges&)> open;  // by the mouse, to where the click is made
    std::function<void(MouseOnlyPageChanges&)> click; // the click that changes the page
    // The window that comes up, if one does.
    std::function<QWidget*(MouseOnlyPageChanges&)> window;
    std::function<bool(MouseOnlyPageChanges&)> changed;
};

void PrintTo(const MouseChange& change, std::ostream* out) {
    *out << change.name;
}

class MouseOnlyPageChanges : public Journey, public ::testing::WithParamInterface<MouseChange> {
public:
    void startSignedOut() {
        HV_REQUIRE_PRIVATE_SESSION_BUS(bus);
        offerNoUpdate();
        ASSERT_TRUE(start());
        // The splash, then the sign-in page's own loading phase.
        advance(std::chrono::seconds(7));
        ASSERT_EQ(app->routingScreen()->currentPage(), InitialViewController::Page::SignIn);
        QApplication::setActiveWindow(window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    }

    // A click as the mouse makes it (at the centre unless told), then what
    // it starts runs a moment.
    void clickOn(QWidget* target, std::optional<QPoint> at = std::nullopt) {
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(target->isVisible());
        QTest::mouseClick(target, Qt::LeftButton, {}, at.value_or(target->rect().center()));
        advance(std::chrono::milliseconds(600));
    }
    void clickButton(const QString& name) {
        QAbstractButton* button = shownButton(window(), name);
        ASSERT_NE(button, nullptr) << "no button \"" << name.toStdString() << "\" among "
                                   << shownButtonNames(window()).toStdString();
        clickOn(button);
    }
    void clickRow(QAbstractItemView& list, int row, bool onItsArrow) {
        const QModelIndex index = list.model()->index(row, 0);
        list.scrollTo(index);
        const QRect rect = list.visualRect(index);
        clickOn(list.viewport(), onItsArrow ? RowView::arrowRect(rect).center() : rect.center());
    }
    // Through the side menu, with the mouse.
    void openWithTheMouse(AppMainTab tab) {
        ASSERT_NO_FATAL_FAILURE(clickOn(container()->menuButton()));
        ASSERT_NE(container()->sideMenu(), nullptr) << "the menu did not open";
        ASSERT_NO_FATAL_FAILURE(clickOn(container()->sideMenu()->button(tab)));
        ASSERT_EQ(container()->selectedTab(), tab);
    }
    void openCitiesWithTheMouse() {
        ASSERT_NO_FATAL_FAILURE(openWithTheMouse(AppMainTab::Locations));
        CountriesViewController1* countries = explore()->countries();
        int row = 0;
        const int rows = countries->tableView()->model()->rowCount();
        while (row < rows && !countries->cells().showsArrow(countries->tableView()->model()->index(row, 0)))
            ++row;
        ASSERT_LT(row, rows) << "no country with cities";
        ASSERT_NO_FATAL_FAILURE(clickRow(*countries->tableView(), row, true));
    }

    // The pixels of `shown` that a focus mark changes by 3 to 1.
    FocusMark::Reading marksIn(QWidget& shown) {
        run();
        const auto grab = [&shown] { return shown.grab().toImage().convertToFormat(QImage::Format_RGB32); };
        const QImage asItIs = grab();
        QWidget* focused = QApplication::focusWidget();
        if (focused && focused->window() != &shown)
            focused = nullptr;
        if (focused)
            focused->clearFocus();
        run();
        const QImage withoutFocus = grab();
        if (focused)
            focused->setFocus(Qt::OtherFocusReason);
        run();
        return FocusMark::read(asItIs, withoutFocus, shown.rect());
    }

    void expectNoMark(QWidget& shown, const QString& when) {
        SCOPED_TRACE(when.toStdString());
        const QWidget* focused = QApplication::focusWidget();
        const FocusMark::Reading mark = marksIn(shown);
        Screenshot::save(shown, QStringLiteral("mouse-only-%1-%2").arg(QString::fromLatin1(GetParam().name), when));
        EXPECT_EQ(mark.marked, 0) << mark.marked << " pixels of " << shown.objectName().toStdString()
                                  << " show a focus mark, in " << mark.mark.name().toStdString() << ", on "
                                  << (focused ? nameOf(const_cast<QWidget*>(focused)).toStdString() : "nothing");
    }
};

LoginViewController* signInPage(Journey& t) {
    return t.window()->findChild<LoginViewController*>();
}

FaqWebView* faqPane(Journey& t) {
    return t.window()->findChild<FaqWebView*>();
}

using Mouse = MouseOnlyPageChanges;

const MouseChange mouseChanges[] = {
    {"locations-back", true, [](Mouse& t) { t.openWithTheMouse(AppMainTab::Locations); },
     [](Mouse& t) { t.clickOn(t.explore()->countries()->findChild<QPushButton*>(QStringLiteral("backButton"))); },
     nullptr, [](Mouse& t) { return t.container()->selectedTab() == AppMainTab::Dashboard; }},
    {"notifications", true, [](Mouse&) {}, [](Mouse& t) { t.clickButton(QStringLiteral("Notifications")); },
     nullptr, [](Mouse& t) { return dashboardPage(t)->notificationsPage()->isVisible(); }},
    {"country-arrow", true, [](Mouse&) {}, [](Mouse& t) { t.openCitiesWithTheMouse(); }, nullptr,
     [](Mouse& t) { return t.explore()->cities()->isVisible(); }},
    {"city-row", true, [](Mouse& t) { t.openCitiesWithTheMouse(); },
     [](Mouse& t) {
         t.clickRow(*t.explore()->cities()->tableView(), 0, false);
         t.advance(std::chrono::seconds(10));
     },
     nullptr, [](Mouse& t) { return t.vpnStatus() != KeelVPNStatus::Disconnected; }},
    {"kill-switch-box", true,
     [](Mouse& t) {
         ASSERT_NO_FATAL_FAILURE(t.openWithTheMouse(AppMainTab::Prefences));
         t.clickButton(L10n::text(PreferencesModel::titleKey(PreferencesModel::Advanced)));
     },
     [](Mouse& t) { t.clickButton(QStringLiteral("Internet kill switch")); }, nullptr, nullptr},
    {"sign-in", false, [](Mouse&) {}, [](Mouse& t) { t.clickOn(signInPage(t)->btnSignin()); },
     [](Mouse& t) -> QWidget* { return signInPage(t)->webSignInSheet(); },
     [](Mouse& t) { return signInPage(t)->webSignInSheet() && signInPage(t)->webSignInSheet()->isVisible(); }},
    {"faq-window", true,
     [](Mouse& t) {
         ASSERT_NO_FATAL_FAILURE(t.openWithTheMouse(AppMainTab::Support1));
         t.clickButton(L10n::text("support.option.faq"));
     },
     [](Mouse& t) { t.clickButton(L10n::text("faq.window.open")); },
     [](Mouse& t) -> QWidget* { return faqPane(t)->pageWindow(); },
     [](Mouse& t) { return faqPane(t)->pageWindow()->isVisible(); }},
};

TEST_P(MouseOnlyPageChanges, LeaveNoFocusRingInTheWindow) {
    const MouseChange& change = GetParam();
    if (change.signedIn)
        ASSERT_NO_FATAL_FAILURE(startIn(false));
    else
        ASSERT_NO_FATAL_FAILURE(startSignedOut());
    ASSERT_NO_FATAL_FAILURE(change.open(*this));
    advance(std::chrono::milliseconds(600));
    expectNoMark(*window(), QStringLiteral("before"));

    ASSERT_NO_FATAL_FAILURE(change.click(*this));
    if (change.changed) {
        ASSERT_TRUE(change.changed(*this)) << "the click did not change the page";
    }
    QWidget* cameUp = change.window ? change.window(*this) : nullptr;
    if (change.window) {
        ASSERT_NE(cameUp, nullptr) << "no window came up";
        // Brought forward, as a window manager does.
        QApplication::setActiveWindow(cameUp);
        ASSERT_TRUE(QTest::qWaitForWindowActive(cameUp));
        advance(std::chrono::milliseconds(600));
        expectNoMark(*cameUp, QStringLiteral("after"));
    }
    expectNoMark(*window(), QString::fromLatin1(cameUp ? "after-beneath" : "after"));
}

INSTANTIATE_TEST_SUITE_P(Clicks, MouseOnlyPageChanges, ::testing::ValuesIn(mouseChanges),
                         [](const ::testing::TestParamInfo<MouseChange>& info) {
                             return testName(info.param.name, "");
                         });

// The side menu from the menu button: the focus goes to the entry of the
// page shown, with a ring when the keyboard opened the menu and none when a
// click did; Tab and Shift+Tab go round the menu's entries and never to the
// page beneath; Escape closes it and gives the focus back to the menu
// button, as choosing an entry does.
struct MenuOpening {
    const char* name;
    bool dark;
    enum class How { Return, Space, Click } how;
    bool ring;
};

void PrintTo(const MenuOpening& opening, std::ostream* out) {
    *out << opening.name;
}

const MenuOpening menuOpenings[] = {
    {"ReturnLight", false, MenuOpening::How::Return, true},
    {"ReturnDark", true, MenuOpening::How::Return, true},
    {"SpaceLight", false, MenuOpening::How::Space, true},
    {"ClickLight", false, MenuOpening::How::Click, false},
    {"ClickDark", true, MenuOpening::How::Click, false},
};

class KeyboardInSideMenu : public Journey, public ::testing::WithParamInterface<MenuOpening> {
public:
    // The mark on the focused control: a grab with the focus and one without.
    FocusMark::Reading markOn(QWidget& control) {
        const QRect shown = shownRect(control);
        const QRect area = shown.adjusted(-FocusMark::Reach, -FocusMark::Reach, FocusMark::Reach, FocusMark::Reach) &
                           window()->rect();
        const auto grab = [&] { return window()->grab(area).toImage().convertToFormat(QImage::Format_RGB32); };
        run();
        const QImage focused = grab();
        control.clearFocus();
        run();
        const QImage unfocused = grab();
        control.setFocus(Qt::OtherFocusReason);
        run();
        return FocusMark::read(focused, unfocused, shown.translated(-area.topLeft()));
    }
};

TEST_P(KeyboardInSideMenu, TheMenuTakesTheFocusKeepsTabAndGivesItBackOnEscape) {
    const MenuOpening& opening = GetParam();
    ASSERT_NO_FATAL_FAILURE(startIn(opening.dark));
    QWidget* menuButton = tabTo("Menu");
    ASSERT_EQ(menuButton, container()->menuButton()) << "Tab does not reach the menu button";
    switch (opening.how) {
    case MenuOpening::How::Return:
        QTest::keyClick(menuButton, Qt::Key_Return);
        break;
    case MenuOpening::How::Space:
        QTest::keyClick(menuButton, Qt::Key_Space);
        break;
    case MenuOpening::How::Click:
        QTest::mouseClick(menuButton, Qt::LeftButton);
        break;
    }
    advance(std::chrono::milliseconds(600));
    TabsViewController* menu = container()->sideMenu();
    ASSERT_NE(menu, nullptr) << "the menu did not open";
    TabButton* first = menu->button(AppMainTab::Dashboard);
    ASSERT_EQ(QApplication::focusWidget(), first)
        << "the focus is on " << (QApplication::focusWidget() ? nameOf(QApplication::focusWidget()).toStdString() : "nothing");
    Screenshot::save(*window(), QStringLiteral("focus-side-menu-%1").arg(QString::fromLatin1(opening.name)));
    const FocusMark::Reading mark = markOn(*first);
    EXPECT_EQ(mark.shows(), opening.ring) << mark.marked << " pixels differ by 3 to 1, " << mark.perimeter
                                          << " make a ring";

    // Round the menu and back to its first entry, both ways.
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        SCOPED_TRACE(key == Qt::Key_Tab ? "Tab" : "Shift+Tab");
        QList<QWidget*> reached;
        for (QWidget* focused = first;;) {
            QTest::keyClick(focused, key);
            run();
            focused = QApplication::focusWidget();
            ASSERT_NE(focused, nullptr);
            ASSERT_TRUE(menu->isAncestorOf(focused)) << "the focus left the menu for " << nameOf(focused).toStdString();
            if (focused == first || reached.contains(focused))
                break;
            reached.append(focused);
        }
        EXPECT_EQ(QApplication::focusWidget(), first) << "the round does not come back to the first entry";
        EXPECT_TRUE(reached.contains(menu->button(AppMainTab::Prefences))) << "the round misses an entry";
    }

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    advance(std::chrono::milliseconds(600));
    EXPECT_FALSE(container()->isSideMenuOpen()) << "Escape does not close the menu";
    EXPECT_EQ(QApplication::focusWidget(), menuButton) << "the focus is not back on the menu button";

    // Choosing an entry leaves the focus on the new page's menu button.
    QTest::keyClick(menuButton, Qt::Key_Return);
    advance(std::chrono::milliseconds(600));
    ASSERT_NE(container()->sideMenu(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    run();
    ASSERT_EQ(QApplication::focusWidget(), container()->sideMenu()->button(AppMainTab::Locations));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    advance(std::chrono::milliseconds(600));
    EXPECT_EQ(container()->selectedTab(), AppMainTab::Locations);
    EXPECT_FALSE(container()->isSideMenuOpen());
    EXPECT_EQ(QApplication::focusWidget(), menuButton) << "choosing an entry leaves the focus on "
        << (QApplication::focusWidget() ? nameOf(QApplication::focusWidget()).toStdString() : "nothing");
}

INSTANTIATE_TEST_SUITE_P(Openings, KeyboardInSideMenu, ::testing::ValuesIn(menuOpenings),
                         [](const ::testing::TestParamInfo<MenuOpening>& info) { return std::string(info.param.name); });

// A list: Tab into it puts its cursor on its first row one can choose
// (without choosing it); the arrows move the cursor, which shows, and
// choose nothing; Return does what a click on the row does.
struct ListCase {
    const char* name;
    std::function<void(Journey&)> open;
    std::function<QAbstractItemView*(Journey&)> list;
    int firstRow;
    int downs;
    int afterDowns; // the cursor's row after them: captions are passed over
    enum class Return { Connects, OpensCities } onReturn;
};

struct ListWalk {
    bool dark;
    const ListCase* list;
};

void PrintTo(const ListWalk& walk, std::ostream* out) {
    *out << walk.list->name << (walk.dark ? ", dark" : ", light");
}

// Two favourites from the dashboard's own list.
void addFavorites(Journey& t) {
    const auto& rows = t.window()->findChild<DashboardLocationsTable*>()->model().currentList();
    ASSERT_GE(rows.size(), 2);
    const std::shared_ptr<KeelDataFetcher> fetcher = KeelDataFetcher::makeDefault();
    for (int row = 0; row < 2; ++row)
        fetcher->addFavorite(rows.at(row), KeelDataFetcher::FavoriteSource::Location);
    t.advance(std::chrono::milliseconds(600));
    ASSERT_TRUE(t.press(L10n::text("dashboard.tab.favorites")));
}

const ListCase listCases[] = {
    // The caption "SERVER TYPE" first, then the filter bar, the caption
    // "LOCATIONS" and the locations.
    {"locations", [](Journey& t) { ASSERT_NO_FATAL_FAILURE(t.open(AppMainTab::Locations)); },
     [](Journey& t) -> QAbstractItemView* { return t.explore()->countries()->tableView(); }, 1, 1, 3,
     ListCase::Return::OpensCities},
    {"cities", [](Journey& t) { ASSERT_NO_FATAL_FAILURE(t.openCities()); },
     [](Journey& t) -> QAbstractItemView* { return t.explore()->cities()->tableView(); }, 0, 1, 1,
     ListCase::Return::Connects},
    {"dashboard", [](Journey&) {},
     [](Journey& t) -> QAbstractItemView* {
         return t.window()->findChild<DashboardLocationsTable*>()->tableView();
     },
     0, 1, 1, ListCase::Return::Connects},
    // The caption "FAVORITES" first.
    {"dashboard favorites", [](Journey& t) { ASSERT_NO_FATAL_FAILURE(addFavorites(t)); },
     [](Journey& t) -> QAbstractItemView* {
         return t.window()->findChild<DashboardLocationsTable*>()->leftPanel()->tableView();
     },
     1, 1, 2, ListCase::Return::Connects},
};

class KeyboardInLists : public Journey, public ::testing::WithParamInterface<ListWalk> {
public:
    QRect rowInWindow(QAbstractItemView& list) const {
        return list.visualRect(list.currentIndex()).translated(list.viewport()->mapTo(window(), QPoint(0, 0)));
    }
};

TEST_P(KeyboardInLists, ArrowsMoveTheCursorWithoutChoosingAndReturnChoosesAsAClickDoes) {
    const ListCase& c = *GetParam().list;
    ASSERT_NO_FATAL_FAILURE(startIn(GetParam().dark));
    ASSERT_NO_FATAL_FAILURE(c.open(*this));
    advance(std::chrono::milliseconds(600));
    QAbstractItemView* list = c.list(*this);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
    ASSERT_FALSE(list->currentIndex().isValid()) << "the list has a cursor before the keyboard came";
    // Tab from the control before it.
    QWidget* before = list->previousInFocusChain();
    while (before != list && !(before->isVisible() && before->isEnabled() && (before->focusPolicy() & Qt::TabFocus)))
        before = before->previousInFocusChain();
    before->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    run();
    ASSERT_EQ(QApplication::focusWidget(), list) << "Tab does not reach the list";
    EXPECT_EQ(list->currentIndex().row(), c.firstRow);

    for (int down = 0; down < c.downs; ++down)
        QTest::keyClick(list, Qt::Key_Down);
    advance(std::chrono::seconds(2));
    EXPECT_EQ(list->currentIndex().row(), c.afterDowns);
    EXPECT_FALSE(list->selectionModel() && list->selectionModel()->hasSelection()) << "the arrows selected a row";
    EXPECT_EQ(vpnStatus(), KeelVPNStatus::Disconnected) << "the arrows connected";
    EXPECT_TRUE(list->isVisible()) << "the arrows left the list";

    // The cursor row shows: the same grab without the focus differs there.
    const QRect row = rowInWindow(*list);
    const QImage focused = window()->grab().toImage();
    Screenshot::save(*window(), QStringLiteral("focus-list-%1-%2")
                                    .arg(QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('-')),
                                         GetParam().dark ? QStringLiteral("dark") : QStringLiteral("light")));
    list->clearFocus();
    run();
    const FocusMark::Reading mark = FocusMark::read(focused, window()->grab().toImage(), row);
    EXPECT_TRUE(mark.shows()) << "the cursor row shows no mark: " << mark.marked << " pixels, " << mark.perimeter
                              << " needed";
    list->setFocus(Qt::OtherFocusReason);
    run();

    QTest::keyClick(list, Qt::Key_Return);
    advance(std::chrono::seconds(10));
    switch (c.onReturn) {
    case ListCase::Return::Connects:
        EXPECT_NE(vpnStatus(), KeelVPNStatus::Disconnected) << "Return did not connect";
        break;
    case ListCase::Return::OpensCities:
        EXPECT_TRUE(explore()->cities()->isVisible()) << "Return did not open the cities";
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, KeyboardInLists, ::testing::ValuesIn(inBothAppearances<ListWalk>(listCases)),
                         [](const ::testing::TestParamInfo<ListWalk>& info) {
                             std::string name(info.param.list->name);
                             std::replace(name.begin(), name.end(), ' ', '-');
                             return testName(name.c_str(), info.param.dark ? "Dark" : "Light");
                         });

// The filter bar at the top of the location list: with the list's cursor
// on it, Left and Right move a tile cursor that stays within the bar and
// shows a ring round its tile alone; Return or Space chooses that tile as a
// click does (the chosen tile, as a click, changes nothing). The list's
// cursor stays on the bar, and Down still moves it to the next row one can
// choose.
struct TileKeys {
    const char* name;
    bool dark;
    QList<Qt::Key> moves;
    Qt::Key press;
    CountriesViewController1::Filter shows;
};

void PrintTo(const TileKeys& keys, std::ostream* out) {
    *out << keys.name;
}

using Filter = CountriesViewController1::Filter;

const TileKeys tileKeys[] = {
    {"RightReturnLight", false, {Qt::Key_Right}, Qt::Key_Return, Filter::Recents},
    {"RightReturnDark", true, {Qt::Key_Right}, Qt::Key_Return, Filter::Recents},
    {"PastTheLastTileSpaceLight", false, QList<Qt::Key>(7, Qt::Key_Right), Qt::Key_Space, Filter::P2P},
    {"BackBeforeTheFirstTileReturnDark", true, {Qt::Key_Right, Qt::Key_Left, Qt::Key_Left}, Qt::Key_Return,
     Filter::All},
};

class KeyboardOnTheFilterBar : public Journey, public ::testing::WithParamInterface<TileKeys> {
public:
    QRect tileInWindow(QAbstractItemView& list, int tile) const {
        const QRect row = list.visualRect(list.currentIndex());
        return FilterTypeCellView::tileRect(row, tile).translated(list.viewport()->mapTo(window(), QPoint(0, 0)));
    }
};

TEST_P(KeyboardOnTheFilterBar, ArrowsMoveATileCursorWithARingAndReturnOrSpaceChoosesItsTile) {
    const TileKeys& keys = GetParam();
    ASSERT_NO_FATAL_FAILURE(startIn(keys.dark));
    ASSERT_NO_FATAL_FAILURE(open(AppMainTab::Locations));
    advance(std::chrono::milliseconds(600));
    CountriesViewController1* countries = explore()->countries();
    QAbstractItemView* list = countries->tableView();
    ASSERT_EQ(tabTo("tableView"), list) << "Tab does not reach the list";
    const int bar = list->currentIndex().row();
    ASSERT_EQ(countries->sections().kind(bar), SectionedLocationModel::RowKind::FilterBar);

    for (const Qt::Key key : keys.moves)
        QTest::keyClick(list, key);
    run();
    const int tile = static_cast<int>(keys.shows);
    EXPECT_EQ(countries->cells().filterBar().cursor(), tile);
    EXPECT_EQ(list->currentIndex().row(), bar) << "Left or Right left the bar";

    // The ring: round the cursor's tile, not round another.
    const QImage focused = window()->grab().toImage();
    Screenshot::save(*window(), QStringLiteral("focus-filter-bar-%1").arg(QString::fromLatin1(keys.name)));
    list->clearFocus();
    run();
    const QImage unfocused = window()->grab().toImage();
    list->setFocus(Qt::OtherFocusReason);
    run();
    const FocusMark::Reading mark = FocusMark::read(focused, unfocused, tileInWindow(*list, tile));
    EXPECT_TRUE(mark.shows()) << "the tile under the cursor shows no mark: " << mark.marked << " pixels, "
                              << mark.perimeter << " needed";
    const int far = tile <= 2 ? 4 : 0;
    EXPECT_EQ(FocusMark::read(focused, unfocused, tileInWindow(*list, far)).marked, 0)
        << "tile " << far << " shows a mark too";

    QTest::keyClick(list, keys.press);
    advance(std::chrono::milliseconds(600));
    EXPECT_EQ(countries->filterType(), keys.shows) << "the list shows another filter";
    EXPECT_EQ(countries->cells().filterBar().highlighted(), tile);
    ASSERT_EQ(list->currentIndex().row(), bar) << "the list's cursor left the bar";
    // Down goes on past the list's caption to its first location, or stays
    // on the bar over an empty list.
    const SectionedLocationModel& sections = countries->sections();
    int next = bar;
    for (int row = bar + 1; row < sections.rowCount() && next == bar; ++row) {
        if (sections.server(row))
            next = row;
    }
    QTest::keyClick(list, Qt::Key_Down);
    run();
    EXPECT_EQ(list->currentIndex().row(), next) << "Down does not move to the next row one can choose";
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyboardOnTheFilterBar, ::testing::ValuesIn(tileKeys),
                         [](const ::testing::TestParamInfo<TileKeys>& info) { return std::string(info.param.name); });

} // namespace
