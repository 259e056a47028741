// Journeys through the dashboard's real widgets (offscreen) over the
// simulated SDK on a manual clock: connect from the button, the cancel
// card, the clock, disconnect, the kill-switch countdown, and the window
// that stops its animations while hidden.
#include "DashboardJourney.h"

#include <AppMainTab.h>
#include <AppPalette.h>
#include <AssetCatalog.h>
#include <AppManager.h>
#include <ConnectButtonController.h>
#include <ConnectionBottomController.h>
#include <ConnectionComponentsController.h>
#include <ConnectionStateViewController.h>
#include <DashboardCancelController.h>
#include <DashboardFirstController.h>
#include <DashboardRecentController.h>
#include <DashboardFeedbackController.h>
#include <DashboardWavesViewController.h>
#include <ConnectionDetailController.h>
#include <DashboardLocationsTable.h>
#include <ConnectionLocationController.h>
#include <FeedbackContainerController.h>
#include <KeelVPNStatus.h>
#include <KeyboardFocus.h>
#include <L10n.h>
#include <LocationLineButton.h>
#include <LottieView.h>
#include <NotificationBarController.h>
#include <Screenshot.h>
#include <ShellNavigation.h>
#include <TabButton.h>
#include <WidgetColours.h>
#include <StoredValues.h>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QThread>

#include <thread>

using namespace std::chrono_literals;
using State = KeelConnectionState;

namespace {

class DashboardJourneyTest : public DashboardJourney {};

TEST_F(DashboardJourneyTest, ConnectFromTheButtonShowsTheConnectedDashboard) {
    ConnectionComponentsController* dashboard = open();
    EXPECT_EQ(dashboard->titleLabel()->text(), L10n::text("vpn.disconnected.title"));
    // The recommended location the stores hold.
    const auto recommended = StoredValues(*defaults).codable<std::shared_ptr<KeelDataFetcher::Server>>(
        QString::fromLatin1(AppPreferences::RecommendedServerKey));
    ASSERT_NE(recommended, nullptr);
    EXPECT_EQ(dashboard->locationLabel()->text(), DashboardReducer::recommendedName(recommended));
    EXPECT_EQ(dashboard->connectButton()->statusLabel()->text(), L10n::text("vpn.disconnected"));
    EXPECT_FALSE(dashboard->clockLabel()->isVisible());

    dashboard->connectButton()->button()->click();
    run();
    EXPECT_EQ(dashboard->titleLabel()->text(), L10n::text("vpn.connecting.title"));
    EXPECT_EQ(dashboard->connectButton()->playing(), QStringLiteral("connecting_start"));
    // The cancel card comes in.
    settle(300ms);
    ASSERT_NE(status(), KeelVPNStatus::Connected);
    EXPECT_NE(qobject_cast<DashboardCancelController*>(dashboard->bottomPanel()->card()), nullptr);

    advanceUntilConnected();
    ASSERT_EQ(status(), KeelVPNStatus::Connected);
    settle(500ms);
    EXPECT_EQ(dashboard->titleLabel()->text(), L10n::text("vpn.connected.title"));
    EXPECT_TRUE(dashboard->isDetailPresented());
    EXPECT_TRUE(dashboard->infoCard()->isVisible());
    EXPECT_FALSE(dashboard->protocolLabel()->text().isEmpty());
    EXPECT_EQ(dashboard->bottomPanel()->card(), nullptr) << "no card while connected";
    EXPECT_TRUE(AppManager::shared().lastVPNStateConnected);
    EXPECT_EQ(desktop, QStringList{L10n::text("keel.connected-notification.message")});

    // The clock counts from the SDK's connected time.
    const QString before = dashboard->clockLabel()->text();
    advance(1s);
    EXPECT_NE(dashboard->clockLabel()->text(), before);
    EXPECT_TRUE(dashboard->clockLabel()->text().startsWith(QStringLiteral("00:00:0")));

    // The second click disconnects.
    dashboard->connectButton()->button()->click();
    settle(3s);
    EXPECT_EQ(status(), KeelVPNStatus::Disconnected);
    EXPECT_EQ(dashboard->titleLabel()->text(), L10n::text("vpn.disconnected.title"));
    EXPECT_FALSE(AppManager::shared().lastVPNStateConnected);
    EXPECT_FALSE(dashboard->model().isClockRunning());
    EXPECT_EQ(desktop.size(), 2);
    EXPECT_TRUE(presenter->shown.empty());
}

TEST_F(DashboardJourneyTest, ANewRecommendationShowsWhileDisconnected) {
    ConnectionComponentsController* dashboard = open();
    StoredValues(*defaults).setCodable<std::shared_ptr<KeelDataFetcher::Server>>(
        cityRow(7, QStringLiteral("Paris"), QStringLiteral("FR")), QString::fromLatin1(AppPreferences::RecommendedServerKey));
    center.post(QString::fromLatin1(Keel::RecommendedServerUpdatedNotification));
    EXPECT_EQ(dashboard->locationLabel()->text(), QStringLiteral("Paris, FR"));
}

TEST_F(DashboardJourneyTest, TheCancelCardAbandonsTheDialWithoutANotification) {
    ConnectionComponentsController* dashboard = open();
    dashboard->connectButton()->button()->click();
    settle(300ms);
    auto* card = qobject_cast<DashboardCancelController*>(dashboard->bottomPanel()->card());
    ASSERT_NE(card, nullptr);
    card->button()->click();
    settle(2s);
    EXPECT_NE(status(), KeelVPNStatus::Connected);
    EXPECT_EQ(dashboard->titleLabel()->text(), L10n::text("vpn.disconnected.title"));
    EXPECT_TRUE(presenter->shown.empty()) << "no question without the kill switch";
    EXPECT_TRUE(desktop.isEmpty()) << "a cancelled dial says nothing on the desktop";
}

TEST_F(DashboardJourneyTest, WithTheKillSwitchOnCancellingAsksFirst) {
    killSwitchOn = true;
    ConnectionComponentsController* dashboard = open();
    dashboard->connectButton()->button()->click();
    settle(300ms);
    auto* card = qobject_cast<DashboardCancelController*>(dashboard->bottomPanel()->card());
    ASSERT_NE(card, nullptr);
    card->button()->click();
    ASSERT_EQ(presenter->shown.size(), 1u);
    EXPECT_EQ(presenter->shown.back().title, L10n::text("alert.vpn.cancel.title"));
    EXPECT_TRUE(card->button()->isEnabled());
    // Keep connecting: the dial goes on.
    presenter->shown.back().respond(AlertDescription::SecondButton);
    EXPECT_EQ(sdkCalls(QStringLiteral("cancelVPN")), 0);
}

TEST_F(DashboardJourneyTest, TheKillSwitchCountdownRedialsAfterTenSecondsUnlessAnswered) {
    for (bool answerFirst : {false, true}) {
        SCOPED_TRACE(answerFirst ? "answered" : "left alone");
        killSwitchOn = true;
        ConnectionComponentsController* dashboard = open();
        presenter->shown.clear();
        KeelConnectionInfo failed;
        failed.state = KeelConnectionState::UnableToConnect;
        failed.connectionId = QStringLiteral("failed-1");
        center.post(QString::fromLatin1(Keel::VPNStateNotification), failed);
        ASSERT_EQ(presenter->shown.size(), 1u);
        const AlertDescription& alert = presenter->shown.back();
        EXPECT_EQ(alert.title, L10n::text("alert.iks.UTC.title"));
        auto* countdown = qobject_cast<QLabel*>(alert.accessory.get());
        ASSERT_NE(countdown, nullptr);
        EXPECT_EQ(dashboard->titleLabel()->text(), L10n::text("vpn.disconnected.title"));
        const int before = sdkCalls(QStringLiteral("reconnect"));
        advance(1s);
        EXPECT_EQ(countdown->text(), L10n::format("alert.iks.UTC.counter.message %@", {QStringLiteral("9")}));
        if (answerFirst)
            alert.respond(AlertDescription::SecondButton);
        for (int i = 0; i < 10; ++i)
            advance(1s);
        EXPECT_EQ(sdkCalls(QStringLiteral("reconnect")) - before, answerFirst ? 0 : 1);
        settle(5s);
        page.reset();
    }
}

TEST_F(DashboardJourneyTest, AFailureWithTheKillSwitchOffRaisesTheBarButNoAlert) {
    open();
    std::vector<NotificationBarMessage> bars;
    auto observation = center.addObserver(QStringLiteral("ShowNotification"), [&](const Notification& n) {
        if (const auto* bar = n.objectAs<NotificationBarMessage>())
            bars.push_back(*bar);
    });
    const KeelConnectionInfo failed = failedConnection();
    center.post(QString::fromLatin1(Keel::VPNStateNotification), failed);
    EXPECT_TRUE(presenter->shown.empty());
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars.front().id, QStringLiteral("UtcNotification"));
    EXPECT_EQ(bars.front().title, failed.error->title);
    EXPECT_EQ(bars.front().primaryButtonTitle, failed.error->primaryCta);
}

TEST_F(DashboardJourneyTest, ThePostedBarShowsOnTheDashboardAndItsButtonReachesTheDashboard) {
    ConnectionComponentsController* dashboard = open();
    NotificationBarController* bar = dashboard->notificationBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isVisible());
    std::optional<AppMainTab> shownTab;
    auto observation = center.addObserver(QStringLiteral("AppShowController"), [&](const Notification& n) {
        if (const auto* tab = n.objectAs<AppMainTab>())
            shownTab = *tab;
    });
    KeelConnectionInfo failed;
    failed.state = KeelConnectionState::UnableToConnect;
    AppError error;
    error.code = 5002;
    error.title = QStringLiteral("Server unavailable");
    error.message = QStringLiteral("Pick another <b>location</b>.");
    error.primaryCta = QStringLiteral("Locations");
    error.action = QStringLiteral("show-locations-screen");
    failed.error = error;
    center.post(QString::fromLatin1(Keel::VPNStateNotification), failed);
    ASSERT_TRUE(bar->isVisible());
    EXPECT_TRUE(bar->messageLabel()->text().contains(QStringLiteral("Server unavailable")));
    // The message is shown as text, never as markup.
    EXPECT_TRUE(bar->messageLabel()->text().contains(QStringLiteral("&lt;b&gt;location&lt;/b&gt;")));
    EXPECT_EQ(bar->primaryButton()->text(), QStringLiteral("Locations"));
    EXPECT_FALSE(bar->secondaryButton()->isVisible());

    bar->primaryButton()->click();
    EXPECT_EQ(shownTab, AppMainTab::Locations);
    EXPECT_FALSE(bar->isVisible());
}

TEST_F(DashboardJourneyTest, TheNotificationCentreOpensFromTheDashboardWithItsUnreadCount) {
    std::function<void()> back;
    ConnectionStateViewController::Dependencies d = dependencies();
    d.makeNotifications = [&back](std::function<void()> leave) {
        back = std::move(leave);
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("notificationCentre"));
        return page;
    };
    ConnectionComponentsController* dashboard = open(std::move(d));
    TabButton* entry = dashboard->notificationsButton();
    ASSERT_TRUE(entry->isVisible());
    center.post(QStringLiteral("UpdateUnreadCountNotification"), 3);
    EXPECT_EQ(entry->count(), 3);
    entry->click();
    EXPECT_EQ(page->currentWidget(), page->notificationsPage());
    back();
    EXPECT_EQ(page->currentWidget(), dashboard);

    // Without a notification centre there is no entry.
    page.reset();
    EXPECT_FALSE(open()->notificationsButton()->isVisible());
}

// The star sat in the top-right corner over the notifications entry and its
// rating view opened over the title; the journeys built no entry, so no
// test saw it.
TEST_F(DashboardJourneyTest, TheStarAndItsRatingViewLeaveTheEntryAndTheTitleFree) {
    withNotificationsEntry = true;
    ConnectionComponentsController* dashboard = open();
    connect(dashboard);
    settle(2s);
    TabButton* entry = dashboard->notificationsButton();
    FeedbackContainerController* star = dashboard->feedbackContainer();
    ASSERT_TRUE(entry->isVisible());
    ASSERT_TRUE(star->isVisible());
    DashboardFeedbackController* view = star->showingController();
    ASSERT_NE(view, nullptr);
    const QRect page = dashboard->rect();
    const QRect title = dashboard->titleLabel()->geometry();
    EXPECT_FALSE(star->geometry().intersects(entry->geometry()));
    EXPECT_TRUE(page.contains(star->geometry()));
    EXPECT_FALSE(view->geometry().intersects(entry->geometry()));
    EXPECT_FALSE(view->geometry().intersects(title));
    EXPECT_GT(view->geometry().top(), title.bottom());
    EXPECT_TRUE(page.contains(view->geometry()));

    // The thanks that follow a rating fit inside the view, which stays in
    // the page.
    view->thumbsUpButton()->click();
    settle(1s);
    auto* thanks = view->findChild<QLabel*>(QStringLiteral("greetings"));
    ASSERT_NE(thanks, nullptr);
    ASSERT_TRUE(thanks->isVisible());
    const QRect text = thanks->fontMetrics().boundingRect(thanks->contentsRect(), Qt::TextWordWrap | Qt::AlignCenter,
                                                          thanks->text());
    EXPECT_TRUE(thanks->contentsRect().contains(text)) << thanks->text().toStdString();
    EXPECT_TRUE(page.contains(view->geometry()));
    AppManager::shared().lastVPNStateConnected = false;
}

// The connected time showed twice while the details were in: under the
// button and in the details' location panel.
TEST_F(DashboardJourneyTest, TheConnectedTimeShowsOnceWhileTheDetailsAreIn) {
    ConnectionComponentsController* dashboard = open();
    connect(dashboard);
    settle(2s);
    ASSERT_TRUE(dashboard->isDetailPresented());
    QLabel* detailTime = dashboard->connectionDetail()->location()->timeLabel();
    EXPECT_TRUE(detailTime->isVisible());
    EXPECT_FALSE(dashboard->clockLabel()->isVisible());
    const QRect card = dashboard->infoCard()->geometry();

    // Away they go through their close button: the clock is back, and
    // nothing moved for it.
    dashboard->dismissDetail();
    settle(1s);
    EXPECT_TRUE(dashboard->clockLabel()->isVisible());
    EXPECT_EQ(dashboard->infoCard()->geometry(), card);
    AppManager::shared().lastVPNStateConnected = false;
}

TEST_F(DashboardJourneyTest, NoAnimationOrTimerOfTheDashboardRunsWhileItsWindowIsHidden) {
    ConnectionComponentsController* dashboard = open();
    dashboard->connectButton()->button()->click();
    advanceUntilConnected();
    settle(2s);
    LottieView* button = dashboard->connectButton()->animationView();
    LottieView* waves = dashboard->waves()->animationView();
    ASSERT_TRUE(button->isPlaying());
    EXPECT_FALSE(button->isSuspended());
    EXPECT_FALSE(waves->isSuspended());

    page->hide();
    const std::size_t buttonFrame = button->currentFrame();
    const std::size_t wavesFrame = waves->currentFrame();
    const QString clockText = dashboard->clockLabel()->text();
    settle(3s);
    EXPECT_TRUE(button->isSuspended());
    EXPECT_TRUE(waves->isSuspended());
    EXPECT_EQ(button->currentFrame(), buttonFrame);
    EXPECT_EQ(waves->currentFrame(), wavesFrame);
    EXPECT_FALSE(dashboard->model().isClockRunning()) << "the clock does not tick for a hidden window";
    EXPECT_EQ(dashboard->clockLabel()->text(), clockText);

    page->show();
    settle(1s);
    EXPECT_FALSE(waves->isSuspended());
    EXPECT_TRUE(dashboard->model().isClockRunning());
    EXPECT_NE(dashboard->clockLabel()->text(), clockText) << "shown again, the clock catches up";
}

// Built at launch behind the sign-in page, the dashboard played its waves
// and its button's loop before anyone could see them.
TEST_F(DashboardJourneyTest, ADashboardBuiltBehindAnotherPageRunsNothingUntilShown) {
    QStackedWidget window;
    window.resize(PageSize);
    window.addWidget(new QWidget); // the sign-in page
    window.addWidget(make().release());
    auto* built = static_cast<ConnectionStateViewController*>(window.widget(1));
    ConnectionComponentsController* dashboard = built->content();
    LottieView* button = dashboard->connectButton()->animationView();
    LottieView* waves = dashboard->waves()->animationView();
    const auto held = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_TRUE(button->isSuspended());
        EXPECT_TRUE(waves->isSuspended());
        const std::size_t buttonFrame = button->currentFrame();
        const std::size_t wavesFrame = waves->currentFrame();
        settle(2s);
        EXPECT_EQ(button->currentFrame(), buttonFrame);
        EXPECT_EQ(waves->currentFrame(), wavesFrame);
    };
    held("the window not shown yet");
    window.show();
    held("the sign-in page in front");
    window.setCurrentIndex(1);
    const std::size_t wavesFrame = waves->currentFrame();
    settle(1s);
    EXPECT_FALSE(waves->isSuspended());
    EXPECT_NE(waves->currentFrame(), wavesFrame) << "shown, the waves run";
}

TEST_F(DashboardJourneyTest, TroubleshootingTakesThePaneUntilDismissedOrANewAttempt) {
    open();
    EXPECT_EQ(page->currentIndex(), 0);
    center.post(QStringLiteral("RequestTroubleshootForUTC"), QVariantMap{});
    EXPECT_EQ(page->currentWidget(), page->troubleshootSlot());
    for (State state : {State::Redialing, State::UnableToConnect, State::UnableToBrowse}) {
        KeelConnectionInfo other;
        other.state = state;
        center.post(QString::fromLatin1(Keel::VPNStateNotification), other);
        EXPECT_EQ(page->currentIndex(), 1) << keelConnectionStateName(state).toStdString();
    }
    center.post(QStringLiteral("DismissTroubleshootForUTC"));
    EXPECT_EQ(page->currentIndex(), 0);
    center.post(QStringLiteral("RequestTroubleshootForUTC"), QVariantMap{});
    KeelConnectionInfo connecting;
    connecting.state = State::Connecting;
    center.post(QString::fromLatin1(Keel::VPNStateNotification), connecting);
    EXPECT_EQ(page->currentIndex(), 0);
    EXPECT_TRUE(desktop.isEmpty());
}

TEST_F(DashboardJourneyTest, ThePasswordChangedAlertShowsOnlyForTrue) {
    open();
    const QString name = QString::fromLatin1(PreservedPreferences::PasswordChangedNotification);
    center.post(name, false);
    center.post(name);
    center.post(name, QStringLiteral("true"));
    EXPECT_TRUE(presenter->shown.empty());
    center.post(name, true);
    ASSERT_EQ(presenter->shown.size(), 1u);
    EXPECT_EQ(presenter->shown.front().title, L10n::text("alert.password.changed.title"));
}

TEST_F(DashboardJourneyTest, DesktopNotificationsFollowTheUsersChoice) {
    PreservedPreferences preferences = preservedPreferences();
    preferences.setAllowVPNNotifications(false);
    open();
    for (State state : {State::Connected, State::Disconnected}) {
        KeelConnectionInfo info;
        info.state = state;
        center.post(QString::fromLatin1(Keel::VPNStateNotification), info);
    }
    EXPECT_TRUE(desktop.isEmpty());
    AppManager::shared().lastVPNStateConnected = false;
}

TEST_F(DashboardJourneyTest, AClickOnTheLocationOpensTheLocationsTabUnlessADialRuns) {
    ConnectionComponentsController* dashboard = open();
    QList<std::optional<AppMainTab>> shown;
    const NotificationCenter::Observation observation = center.addObserver(
        QStringLiteral("AppShowController"), [&](const Notification& n) { shown.append(ShellNavigation::tabOf(n)); });
    QTest::mouseClick(dashboard->locationLine(), Qt::LeftButton);
    EXPECT_EQ(shown, (QList<std::optional<AppMainTab>>{AppMainTab::Locations}));
    dashboard->connectButton()->button()->click();
    run();
    ASSERT_EQ(status(), KeelVPNStatus::Connecting);
    QTest::mouseClick(dashboard->locationLine(), Qt::LeftButton);
    EXPECT_EQ(shown.size(), 1) << "a click while dialling does nothing";
    advanceUntilConnected();
    settle(500ms);
    QTest::mouseClick(dashboard->locationLine(), Qt::LeftButton);
    EXPECT_EQ(shown.size(), 2);
    dashboard->connectButton()->button()->click();
    settle(3s);
    AppManager::shared().lastVPNStateConnected = false;
}

// The location line answered the mouse only. Tab reaches it, Return, Enter
// and Space press it, and a screen reader finds a button named after the
// location with its hint and presses it through its action: each opens the
// Locations tab, and none does while a dial runs. The ring that shows the
// focus is saved in both appearances (dashboard-location-focus-*.png).
TEST_F(DashboardJourneyTest, TheLocationLineAnswersTheKeyboardAndScreenReaders) {
    // The focus ring and Return on buttons, as the application installs them.
    const KeyboardFocus keyboard;
    ConnectionComponentsController* dashboard = open();
    LocationLineButton* line = dashboard->locationLine();
    QList<std::optional<AppMainTab>> shown;
    const NotificationCenter::Observation observation = center.addObserver(
        QStringLiteral("AppShowController"), [&](const Notification& n) { shown.append(ShellNavigation::tabOf(n)); });

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(line);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Button);
    EXPECT_EQ(accessible->text(QAccessible::Name), dashboard->locationLabel()->text());
    EXPECT_FALSE(dashboard->locationLabel()->text().isEmpty());
    EXPECT_EQ(accessible->text(QAccessible::Description), QStringLiteral("Choose a location"));
    ASSERT_NE(accessible->actionInterface(), nullptr);
    ASSERT_TRUE(accessible->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));

    // Tab walks the page's controls, from the connect button round, until
    // it reaches the line.
    QApplication::setActiveWindow(page.get());
    dashboard->connectButton()->button()->setFocus(Qt::OtherFocusReason);
    QSet<QWidget*> passed;
    while (QWidget* focused = QApplication::focusWidget()) {
        if (focused == line || passed.contains(focused))
            break;
        passed.insert(focused);
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    ASSERT_EQ(QApplication::focusWidget(), line) << "Tab does not reach the location line";
    const QPalette appearance = QApplication::palette();
    for (const bool dark : {false, true}) {
        QApplication::setPalette(AppPalette::make(dark));
        settle(200ms);
        Screenshot::save(*page, QStringLiteral("dashboard-location-focus-%1").arg(dark ? "dark" : "light"));
    }
    QApplication::setPalette(appearance);

    struct Press {
        const char* name;
        std::function<void()> press;
    };
    QSignalSpy clicks(line, &QAbstractButton::clicked);
    const Press presses[] = {
        {"Return", [&] { QTest::keyClick(line, Qt::Key_Return); }},
        {"Enter", [&] { QTest::keyClick(line, Qt::Key_Enter, Qt::KeypadModifier); }},
        {"Space", [&] { QTest::keyClick(line, Qt::Key_Space); }},
        // The action presses the button as a click would, a moment later.
        {"press action",
         [&] {
             const qsizetype before = clicks.size();
             accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
             if (clicks.size() == before) {
                 ASSERT_TRUE(clicks.wait(5000)) << "the press action did not press the line";
             }
         }},
    };
    for (const bool dialling : {false, true}) {
        if (dialling) {
            dashboard->connectButton()->button()->click();
            run();
            ASSERT_EQ(status(), KeelVPNStatus::Connecting);
        }
        for (const Press& press : presses) {
            SCOPED_TRACE(std::string(press.name) + (dialling ? ", dialling" : ""));
            shown.clear();
            const qsizetype before = clicks.size();
            press.press();
            EXPECT_EQ(clicks.size(), before + 1);
            EXPECT_EQ(shown, dialling ? QList<std::optional<AppMainTab>>{}
                                      : QList<std::optional<AppMainTab>>{AppMainTab::Locations});
        }
    }
    advanceUntilConnected();
    dashboard->connectButton()->button()->click();
    settle(3s);
    AppManager::shared().lastVPNStateConnected = false;
}

// The button's name for screen readers follows the state it stands for, and
// a settings change brings it back in line with the SDK.
TEST_F(DashboardJourneyTest, TheConnectButtonsNameFollowsItsStateAndTheSettings) {
    ConnectionComponentsController* dashboard = open();
    QPushButton* button = dashboard->connectButton()->button();
    EXPECT_EQ(button->accessibleName(), L10n::text("vpn.connect"));
    button->click();
    run();
    EXPECT_EQ(button->accessibleName(), L10n::text("vpn.disconnect")) << "a click while dialling cancels nothing";
    advanceUntilConnected();
    settle(500ms);
    EXPECT_EQ(button->accessibleName(), L10n::text("vpn.disconnect"));
    EXPECT_EQ(dashboard->connectButton()->statusLabel()->text(), L10n::text("vpn.connected"));
    center.post(QString::fromLatin1(AppPreferences::HarborlineVPNPreferencesNotification));
    EXPECT_EQ(dashboard->connectButton()->playing(), QStringLiteral("connected_start"));
    EXPECT_EQ(button->accessibleName(), L10n::text("vpn.disconnect"));
    button->click();
    settle(3s);
    EXPECT_EQ(button->accessibleName(), L10n::text("vpn.connect"));
    AppManager::shared().lastVPNStateConnected = false;
}

// Dark, then Light: the title was drawn in the dark appearance's near-white
// on the light window, the subtitle and the tabs pale, until the page was
// left. A page that changes appearance looks as one built in it.
TEST_F(DashboardJourneyTest, AnAppearanceChangeRedrawsThePageAsIfBuiltInIt) {
    const QPalette before = QApplication::palette();
    for (const bool dark : {true, false}) {
        SCOPED_TRACE(dark ? "light to dark" : "dark to light");
        QApplication::setPalette(AppPalette::make(!dark));
        std::unique_ptr<ConnectionStateViewController> changed = make();
        changed->show();
        settle(500ms);
        QApplication::setPalette(AppPalette::make(dark));
        std::unique_ptr<ConnectionStateViewController> built = make();
        built->show();
        settle(500ms);
        // The parts that take colours of their own: the title and subtitle,
        // the tabs over the locations, the details' links.
        const auto colours = [](ConnectionStateViewController& page) {
            ConnectionComponentsController* content = page.content();
            QStringList lines;
            for (const QWidget* part :
                 {static_cast<QWidget*>(content->titleLabel()), static_cast<QWidget*>(content->subtitleLabel()),
                  static_cast<QWidget*>(content->locationsTable()),
                  static_cast<QWidget*>(content->connectionDetail())})
                lines += WidgetColours::of(*part);
            return lines.join(QLatin1Char('\n')).toStdString();
        };
        EXPECT_EQ(colours(*changed), colours(*built));
        EXPECT_EQ(changed->content()->titleLabel()->palette().color(QPalette::WindowText),
                  AssetCatalog::main().color(QStringLiteral("HeadingText"), dark));
    }
    QApplication::setPalette(before);
}

// The engine and the stores post on other threads: the page, its desktop
// notifications and the bottom panel's cards change only on the main thread.
TEST_F(DashboardJourneyTest, NotificationsFromAnotherThreadAreHandledOnTheMainThread) {
    ConnectionStateViewController::Dependencies d = dependencies();
    QList<QThread*> notifiedOn;
    d.notify = [this, &notifiedOn](const QString& message) {
        notifiedOn.append(QThread::currentThread());
        desktop.append(message);
    };
    open(std::move(d));
    DashboardRecentModel::Dependencies cardModel;
    cardModel.makeKeel = [this] { return keel(); };
    cardModel.preference = [this] { return preservedPreferences(); };
    DashboardFirstController::Dependencies firstDependencies;
    firstDependencies.model = DashboardRecentModel(cardModel);
    firstDependencies.appPreferences = [this] { return appPreferences(); };
    firstDependencies.center = &center;
    DashboardFirstController first(std::move(firstDependencies));
    DashboardRecentController recent(
        {DashboardRecentModel(cardModel), dependencies().content.countries, {}, [] { return true; }, &center});
    const auto paris = cityRow(7, QStringLiteral("Paris"), QStringLiteral("FR"));
    const auto rome = cityRow(8, QStringLiteral("Rome"), QStringLiteral("IT"));

    KeelConnectionInfo connected;
    connected.state = State::Connected;
    std::thread sdkThread([&] {
        center.post(QString::fromLatin1(Keel::VPNStateNotification), connected);
        center.post(QStringLiteral("RequestTroubleshootForUTC"), QVariantMap{});
        StoredValues(*defaults).setCodable<std::shared_ptr<KeelDataFetcher::Server>>(
            paris, QString::fromLatin1(AppPreferences::RecommendedServerKey));
        center.post(QString::fromLatin1(Keel::RecommendedServerUpdatedNotification));
        preservedPreferences().setRecents({rome});
    });
    sdkThread.join();
    EXPECT_TRUE(desktop.isEmpty()) << "told the desktop on the SDK's thread";
    EXPECT_EQ(page->currentIndex(), 0) << "changed pages on the SDK's thread";
    EXPECT_NE(first.recommended(), nullptr);
    EXPECT_NE(first.recommended()->name, QStringLiteral("Paris")) << "the first card changed on another thread";
    EXPECT_EQ(recent.recent(), nullptr) << "the recent card changed on another thread";

    run();
    EXPECT_EQ(desktop, QStringList{L10n::text("keel.connected-notification.message")});
    EXPECT_EQ(notifiedOn, QList<QThread*>{QThread::currentThread()});
    EXPECT_EQ(page->currentWidget(), page->troubleshootSlot());
    ASSERT_NE(first.recommended(), nullptr);
    EXPECT_EQ(first.recommended()->name, QStringLiteral("Paris"));
    ASSERT_NE(recent.recent(), nullptr);
    EXPECT_EQ(recent.recent()->name, QStringLiteral("Rome"));
    AppManager::shared().lastVPNStateConnected = false;
}

} // namespace
