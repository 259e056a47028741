// Journeys through the dashboard's rating flow, refer-a-friend strip and
// troubleshooting pane with the real widgets (offscreen), the simulated
// SDK, the local fake back end and a manual clock.
#include "DashboardJourney.h"

#include <AssetCatalog.h>
#include <BackendPaths.h>
#include <ConnectButtonController.h>
#include <ConnectionAlerts.h>
#include <ConnectionComponentsController.h>
#include <ConnectionRating.h>
#include <ConnectionStateViewController.h>
#include <DashboardFeedbackController.h>
#include <FeedbackAnimationSegue.h>
#include <FeedbackContainerController.h>
#include <KeelAlertEngine.h>
#include <KeelVPNStatus.h>
#include <KeyboardFocus.h>
#include <L10n.h>
#include <ReferAFriendMessageController.h>
#include <ScreenNotificationNames.h>
#include <ShellNavigation.h>
#include <StoredValues.h>
#include <WaitUntil.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <optional>
#include <ostream>

using namespace std::chrono_literals;

namespace {

const QString kTicketPath = BackendPaths::api("/ticket/create");
const QString kRated = QString::fromLatin1(AppPreferences::LastFeedbackConnectionIdKey);

class FeedbackJourneyTest : public DashboardJourney {
protected:
    // Connects, lets the rating view open by itself and answers thumbs-down.
    ConnectionRating* thumbsDown(ConnectionComponentsController* dashboard) {
        connect(dashboard);
        DashboardFeedbackController* view = dashboard->feedbackContainer()->showingController();
        if (!view)
            return nullptr;
        view->thumbsDownButton()->click();
        return view->ratingSheet();
    }
};

TEST_F(FeedbackJourneyTest, ANewConnectionAsksForARatingAndAThumbsDownSendsATicket) {
    ConnectionComponentsController* dashboard = open();
    FeedbackContainerController* star = dashboard->feedbackContainer();
    EXPECT_FALSE(star->isVisible()) << "nothing to rate before a connection";
    EXPECT_TRUE(dashboard->referStrip()->isVisible());

    dashboard->connectButton()->button()->click();
    run();
    EXPECT_FALSE(dashboard->referStrip()->isVisible()) << "the strip hides while connecting";
    connect(dashboard);
    EXPECT_TRUE(dashboard->referStrip()->isVisible());
    EXPECT_TRUE(star->isVisible());
    DashboardFeedbackController* view = star->showingController();
    ASSERT_NE(view, nullptr) << "a new user's first connection opens the rating view";
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->size(), view->maximumSize()) << "the opening animation ended at full size";
    EXPECT_EQ(view->feedbackLabel()->text(), L10n::text("connection.feedback.text.desired.outcome"));
    EXPECT_EQ(tracking->count(QStringLiteral("app_view_session_prompt")), 1);

    view->thumbsDownButton()->click();
    ConnectionRating* sheet = view->ratingSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    ASSERT_EQ(sheet->options().size(), 5) << "the built-in reasons";

    // Validation: a reason first, then the comment it requires.
    sheet->submitButton()->click();
    EXPECT_EQ(sheet->errorLabel()->text(), L10n::text("connection.rating.error.no.option.selected"));
    QAbstractButton* blocked = sheet->options().at(2);
    blocked->click();
    EXPECT_TRUE(sheet->errorLabel()->text().isEmpty());
    EXPECT_EQ(sheet->messageBox()->placeholderText(), QStringLiteral("Which website or app?"));
    sheet->submitButton()->click();
    EXPECT_EQ(sheet->errorLabel()->text(), L10n::text("connection.rating.error.no.comment"));
    EXPECT_TRUE(backend->tickets().isEmpty());

    sheet->messageBox()->setPlainText(QStringLiteral("example.com"));
    sheet->submitButton()->click();
    EXPECT_FALSE(sheet->submitButton()->isEnabled()) << "no second ticket while one is on its way";
    EXPECT_TRUE(sheet->progressIndicator()->isVisible());
    ASSERT_TRUE(waitUntil([&] { return !backend->tickets().isEmpty() && !view->ratingSheet(); }));
    ASSERT_EQ(backend->tickets().size(), 1);
    const QJsonObject ticket = backend->tickets().first().fields;
    EXPECT_EQ(ticket.value(QStringLiteral("message")).toString(), QStringLiteral("[Could not reach a website or app] example.com"));
    EXPECT_EQ(ticket.value(QStringLiteral("uuid")).toString(), QStringLiteral("customer-42"));
    EXPECT_EQ(tracking->last(QStringLiteral("app_feedback_session")).value_or(QVariantMap()).value(QStringLiteral("submit")), true);
    EXPECT_EQ(defaults->string(kRated), appPreferences().onGoingConnectionId());
    EXPECT_TRUE(presenter->shown.empty()) << "no server switch for this reason";

    // The thanks show, and 3.2 s later the view and the star go.
    settle(500ms);
    EXPECT_TRUE(view->viewFeedbackGreetings()->isVisible());
    EXPECT_FALSE(view->viewFeedback()->isVisible());
    settle(3s);
    EXPECT_FALSE(star->isVisible());
    EXPECT_EQ(star->showingController(), nullptr);
}

TEST_F(FeedbackJourneyTest, AFailedTicketKeepsTheSheetAndItsTextAndCancelStillRatesTheConnection) {
    ConnectionComponentsController* dashboard = open();
    backend->failWithStatus(kTicketPath, 500);
    ConnectionRating* sheet = thumbsDown(dashboard);
    ASSERT_NE(sheet, nullptr);
    QPointer<ConnectionRating> guard(sheet);
    sheet->options().at(0)->click(); // "Slow speed", which offers another server
    sheet->messageBox()->setPlainText(QStringLiteral("pages crawl"));
    sheet->submitButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !sheet->model().requestInProcess(); }));
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->errorLabel()->text(), L10n::text("connection.rating.error.submit.failed"));
    EXPECT_EQ(sheet->messageBox()->toPlainText(), QStringLiteral("pages crawl"));
    EXPECT_TRUE(sheet->submitButton()->isEnabled());
    EXPECT_EQ(tracking->count(QStringLiteral("app_fail_feedback_session")), 1);
    EXPECT_FALSE(defaults->contains(kRated)) << "not rated while the sheet is open";
    EXPECT_TRUE(presenter->shown.empty());

    sheet->cancelButton()->click();
    EXPECT_TRUE(guard.isNull() || !guard->isVisible());
    const QVariantMap cancelled = tracking->last(QStringLiteral("app_feedback_session")).value_or(QVariantMap());
    EXPECT_EQ(cancelled.value(QStringLiteral("submit")), false);
    EXPECT_EQ(cancelled.value(QStringLiteral("reason")), QStringLiteral("Slow speed"));
    EXPECT_EQ(defaults->string(kRated), appPreferences().onGoingConnectionId());
    settle(500ms);
    EXPECT_TRUE(dashboard->feedbackContainer()->showingController()->viewFeedbackGreetings()->isVisible());
}

// The sheet has no default button (Return in the comment box is a new
// line): Return on its focused Cancel cancels, as Space does, whether or
// not a reason was chosen, and sends no ticket; on its focused Submit it
// sends the rating.
struct ReturnOnTheSheet {
    const char* name;
    std::optional<int> reason; // the reason chosen first, if any
    bool onSubmit;             // else on Cancel
    bool sent;
};

void PrintTo(const ReturnOnTheSheet& c, std::ostream* out) {
    *out << c.name;
}

class ReturnOnTheRatingSheet : public FeedbackJourneyTest, public ::testing::WithParamInterface<ReturnOnTheSheet> {};

TEST_P(ReturnOnTheRatingSheet, PressesTheFocusedButton) {
    const ReturnOnTheSheet& c = GetParam();
    // The focus ring and Return on buttons, as the application installs them.
    const KeyboardFocus keyboard;
    ConnectionComponentsController* dashboard = open();
    ConnectionRating* sheet = thumbsDown(dashboard);
    ASSERT_NE(sheet, nullptr);
    QPointer<ConnectionRating> guard(sheet);
    if (c.reason)
        sheet->options().at(*c.reason)->click();
    QApplication::setActiveWindow(sheet);
    ASSERT_TRUE(QTest::qWaitForWindowActive(sheet));
    // Shift+Tab from the first reason, round to the button.
    QPushButton* button = c.onSubmit ? sheet->submitButton() : sheet->cancelButton();
    sheet->options().at(0)->setFocus(Qt::OtherFocusReason);
    for (int step = 0; step < 4 && QApplication::focusWidget() != button; ++step)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), button);
    QTest::keyClick(button, Qt::Key_Return);
    // A ticket goes to the back end, and the sheet closes at its answer.
    if (c.sent) {
        ASSERT_TRUE(waitUntil([&] { return !backend->tickets().isEmpty() && (guard.isNull() || !guard->isVisible()); }))
            << "Return on Submit sent nothing, or the sheet stayed open";
    }
    settle(500ms);
    EXPECT_TRUE(guard.isNull() || !guard->isVisible()) << "the sheet stays open";
    EXPECT_EQ(backend->tickets().size(), c.sent ? 1 : 0);
    EXPECT_EQ(tracking->last(QStringLiteral("app_feedback_session")).value_or(QVariantMap()).value(QStringLiteral("submit")),
              QVariant(c.sent));
}

INSTANTIATE_TEST_SUITE_P(Keys, ReturnOnTheRatingSheet,
                         ::testing::Values(ReturnOnTheSheet{"CancelWithNoReason", std::nullopt, false, false},
                                           ReturnOnTheSheet{"CancelWithAReason", 1, false, false},
                                           ReturnOnTheSheet{"SubmitWithAReason", 1, true, true}),
                         [](const ::testing::TestParamInfo<ReturnOnTheSheet>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(FeedbackJourneyTest, ADeliveredTicketForASlowServerOffersAnotherServer) {
    ConnectionComponentsController* dashboard = open();
    ConnectionRating* sheet = thumbsDown(dashboard);
    ASSERT_NE(sheet, nullptr);
    sheet->options().at(1)->click();
    sheet->submitButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !backend->tickets().isEmpty(); }));
    ASSERT_TRUE(waitUntil([&] { return !presenter->shown.empty(); }));
    EXPECT_EQ(backend->tickets().first().fields.value(QStringLiteral("message")).toString(),
              QStringLiteral("[Connection dropped]"));
    EXPECT_EQ(presenter->shown.back().title, ConnectionAlerts().switchServer(appPreferences(), eventTracker()).title);
}

struct SwitchCase {
    const char* name;
    qint64 cityId;
    const char* city;
    bool anotherServer;
};

void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.name;
}

class SwitchServerJourneyTest : public FeedbackJourneyTest,
                                public ::testing::WithParamInterface<SwitchCase> {};

// Switch Server at a city with one server took the tunnel down and the bar
// said "Cannot Connect" (5001): the tunnel stays and the user is told;
// where the city has more servers the tunnel moves to another one.
TEST_P(SwitchServerJourneyTest, SwitchServerMovesTheTunnelOnlyWhereAnotherServerIs) {
    const SwitchCase& c = GetParam();
    // The locations as the lists load them, and the city as the one the
    // dashboard's button dials.
    bool fetched = false;
    fetcher()->fetchCountries({}, [&fetched](const auto&, bool) { fetched = true; });
    advance(std::chrono::milliseconds(200));
    ASSERT_TRUE(fetched);
    StoredValues(*defaults).setCodable<std::shared_ptr<KeelDataFetcher::Server>>(
        cityRow(c.cityId, QString::fromLatin1(c.city), QStringLiteral("DE")),
        QString::fromLatin1(AppPreferences::RecommendedServerKey));
    // The failures the bar shows ("Cannot Connect ...").
    QStringList failures;
    auto observation = center.addObserver(QStringLiteral("ShowNotification"), [&](const Notification& n) {
        const auto* bar = n.objectAs<NotificationBarMessage>();
        if (bar && bar->color == NotificationBarMessage::Color::Red)
            failures.append(bar->title + QLatin1Char(' ') + bar->message);
    });
    ConnectionStateViewController::Dependencies d = dependencies();
    AlertEnvironment environment;
    environment.center = &center;
    environment.clock = &clock;
    environment.appManager = tokens.get();
    environment.makeEventTracker = [this] { return eventTracker(); };
    environment.makeEngine = [this] { return std::make_shared<KeelAlertEngine>(keel()); };
    d.content.feedback.feedback.sheet.environment = environment;
    ConnectionComponentsController* dashboard = open(std::move(d));

    ConnectionRating* sheet = thumbsDown(dashboard);
    ASSERT_NE(sheet, nullptr);
    sheet->options().at(1)->click(); // "Connection dropped", which offers another server
    sheet->submitButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !presenter->shown.empty(); }));
    ASSERT_EQ(presenter->titles().join(u'|').toStdString(),
              ConnectionAlerts().switchServer(appPreferences(), eventTracker()).title.toStdString());
    const QString inUse = sdk->connectionDetails().nasIdentifier.value_or(QString());
    ASSERT_FALSE(inUse.isEmpty());
    ASSERT_EQ(appPreferences().lastConnection()->nasIdentifier, inUse);
    const qsizetype statesBefore = states().size();
    failures.clear();

    // Out of the list first: the answer may add to it.
    const AlertDescription question = std::move(presenter->shown.back());
    presenter->shown.clear();
    question.respond(AlertDescription::FirstButton);
    waitForConnected();
    settle(5s);

    EXPECT_EQ(status(), KeelVPNStatus::Connected);
    EXPECT_FALSE(states().mid(statesBefore).contains(KeelConnectionState::UnableToConnect));
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'|').toStdString();
    const QString now = sdk->connectionDetails().nasIdentifier.value_or(QString());
    QStringList excluded;
    for (const QVariant& id :
         defaults->array(QString::fromLatin1(AppPreferences::ExcludedIdentifiersForSwitchServerKey))
             .value_or(QVariantList()))
        excluded.append(id.toString());
    if (c.anotherServer) {
        EXPECT_NE(now.toStdString(), inUse.toStdString());
        EXPECT_TRUE(excluded.contains(inUse));
        EXPECT_TRUE(presenter->shown.empty());
    } else {
        EXPECT_EQ(now.toStdString(), inUse.toStdString());
        EXPECT_EQ(states().size(), statesBefore) << "the tunnel was touched";
        EXPECT_FALSE(excluded.contains(inUse)) << "the city's one server left out of later dials";
        EXPECT_EQ(presenter->titles().join(u'|').toStdString(),
                  ConnectionAlerts().noOtherServer().title.toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(Locations, SwitchServerJourneyTest,
                         ::testing::Values(SwitchCase{"Hamburg_OneServer", 159, "Hamburg", false},
                                           SwitchCase{"Frankfurt_FourServers", 155, "Frankfurt", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FeedbackJourneyTest, AFailedConnectionOffersTheTroubleshootingPane) {
    ConnectionComponentsController* dashboard = open();
    std::vector<NotificationBarMessage> bars;
    auto observation = center.addObserver(QStringLiteral("ShowNotification"), [&](const Notification& n) {
        if (const auto* bar = n.objectAs<NotificationBarMessage>())
            bars.push_back(*bar);
    });
    // The engine stored the attempt's id before it failed.
    defaults->set(QString::fromLatin1(AppPreferences::OnGoingConnectionIdKey), QStringLiteral("failed-1"));
    KeelConnectionInfo failed = failedConnection(QStringLiteral("Let us find out why."));
    failed.connectionId = QStringLiteral("failed-1");
    failed.error->action = QStringLiteral("troubleshoot");
    const QVariantMap diagnostics{{QStringLiteral("server_ip"), QStringLiteral("10.0.0.7")}};
    center.post(QString::fromLatin1(Keel::VPNStateNotification), failed, diagnostics);
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(page->currentIndex(), 0);

    dashboard->model().barButtonPressed(NotificationBarButton::Primary, bars.front());
    TroubleshootViewController* pane = page->troubleshootSlot();
    EXPECT_EQ(page->currentWidget(), pane);
    ASSERT_TRUE(pane->viewModel().error().has_value());
    EXPECT_EQ(pane->viewModel().error()->code, 5001);
    EXPECT_EQ(pane->viewModel().utcProperties(), diagnostics);
    ASSERT_TRUE(waitUntil([&] { return pane->viewModel().card().has_value(); }));
    EXPECT_FALSE(pane->titleLabel()->text().isEmpty());
    EXPECT_EQ(tracking->count(QStringLiteral("app_complete_troubleshoot")), 1);

    // Its cancel button goes back to the dashboard.
    pane->cancelButton()->click();
    EXPECT_EQ(page->currentIndex(), 0);
}

TEST(ConnectionRatingModelTest, TheTicketCarriesTheReasonInBracketsAndTheComment) {
    struct Case {
        QString reason, comment, message;
    };
    const std::vector<Case> cases{
        {QStringLiteral("Slow"), QStringLiteral("too slow"), QStringLiteral("[Slow] too slow")},
        {QStringLiteral("Slow"), QString(), QStringLiteral("[Slow]")},
        {QStringLiteral("Other"), QStringLiteral(" spaced "), QStringLiteral("[Other]  spaced ")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConnectionRatingModel::ticketMessage(c.reason, c.comment), c.message) << c.message.toStdString();
}

TEST(FeedbackAnimatorTest, TheViewOpensFromTheStarsCentreOrTheHostsCorner) {
    const QRect star(372, 12, 36, 36);
    EXPECT_EQ(FeedbackAnimator::presentationFrame(QSize(420, 720), &star, QSize(250, 116)), QRect(140, 30, 250, 116));
    EXPECT_EQ(FeedbackAnimator::presentationFrame(QSize(420, 720), nullptr, QSize(250, 116)), QRect(170, 0, 250, 116));
    // Scaling keeps the top-right corner where the star is.
    const QRect frame(140, 30, 250, 116);
    EXPECT_EQ(FeedbackAnimator::scaled(frame, 0.5).topRight(), frame.topRight());
    EXPECT_EQ(FeedbackAnimator::scaled(frame, 0.5).size(), QSize(125, 58));
    EXPECT_TRUE(FeedbackAnimator::scaled(frame, 0).isEmpty());
}

TEST_F(FeedbackJourneyTest, APresentedViewIsAddedOnceAndNothingStaysAfterItsDismissal) {
    QWidget host;
    host.resize(420, 720);
    auto* anchor = new QWidget(&host);
    anchor->setGeometry(372, 12, 36, 36);
    auto* view = new QWidget(&host); // already the host's child
    view->resize(250, 116);
    host.show();
    const int children = host.children().size();
    FeedbackAnimationSegue segue(QStringLiteral("segueFeedback"), &host, anchor, view, clock);
    segue.perform();
    settle(1s);
    EXPECT_EQ(host.children().size(), children);
    EXPECT_EQ(view->geometry(), QRect(140, 30, 250, 116));
    EXPECT_EQ(host.childAt(390, 30), anchor) << "the star stays above the view";

    QPointer<QWidget> guard(view);
    bool done = false;
    segue.dismiss([&done] { done = true; });
    settle(500ms);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(done);
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(host.children().size(), children - 1);
}

TEST_F(FeedbackJourneyTest, TheSheetsChoicesAndAnswersWithoutATicket) {
    ConnectionRatingViewModel::Dependencies d;
    d.makeModel = [this] { return ConnectionRatingModel(keel(), eventTracker(), *client, *tokens); };
    DislikeReasoner::Storage reasons;
    reasons.folder = folder.path();
    d.reasons = reasons;
    ConnectionRatingViewModel sheet(d);
    std::vector<int> answers;
    QObject::connect(&sheet, &ConnectionRatingViewModel::finished, [&](int code) { answers.push_back(code); });
    sheet.load();
    ASSERT_EQ(sheet.reasons().size(), 5);

    sheet.submit(QString());
    EXPECT_EQ(sheet.errorMessage(), L10n::text("connection.rating.error.no.option.selected"));
    sheet.select(3);
    EXPECT_TRUE(sheet.errorMessage().isEmpty()) << "a choice clears the error";
    EXPECT_EQ(sheet.placeholder(), sheet.reasons().at(3).placeholder);
    sheet.submit(QString());
    EXPECT_EQ(sheet.errorMessage(), L10n::text("connection.rating.error.no.comment"));
    sheet.select(0);
    EXPECT_TRUE(sheet.errorMessage().isEmpty());
    EXPECT_EQ(sheet.placeholder(), sheet.reasons().at(0).placeholder) << "a second choice replaces the first";

    sheet.cancel(QStringLiteral("never mind"));
    EXPECT_EQ(answers, std::vector<int>{ConnectionRatingViewModel::Cancelled});
    const QVariantMap cancelled = tracking->last(QStringLiteral("app_feedback_session")).value_or(QVariantMap());
    EXPECT_EQ(cancelled.value(QStringLiteral("reason")), sheet.reasons().at(0).title);
    EXPECT_EQ(cancelled.value(QStringLiteral("comment")), QStringLiteral("never mind"));
    EXPECT_EQ(cancelled.value(QStringLiteral("submit")), false);
    EXPECT_TRUE(backend->tickets().isEmpty());

    // Cancel before any choice reports an empty reason.
    ConnectionRatingViewModel fresh(d);
    fresh.load();
    fresh.cancel(QString());
    EXPECT_EQ(tracking->last(QStringLiteral("app_feedback_session")).value_or(QVariantMap()).value(QStringLiteral("reason")),
              QString());

    // Without a list there are no options, and Submit always asks for one.
    DislikeReasoner::Storage missing;
    missing.folder = folder.filePath(QStringLiteral("nowhere"));
    missing.builtInList = folder.filePath(QStringLiteral("no-such-list.json"));
    d.reasons = missing;
    ConnectionRatingViewModel empty(d);
    empty.load();
    EXPECT_TRUE(empty.reasons().isEmpty());
    empty.select(0);
    empty.submit(QStringLiteral("text"));
    EXPECT_EQ(empty.errorMessage(), L10n::text("connection.rating.error.no.option.selected"));
}

TEST_F(FeedbackJourneyTest, TheReferStripShowsItsTextsAsTextAndOpensTheReferralTab) {
    // Translations are plain text: markup in them shows as written.
    const QString html = ReferAFriendMessageController::buildMessage(QStringLiteral("Invite <b>friends</b> & more"),
                                                                      QStringLiteral("<a href=\"x\">Go</a>"));
    EXPECT_TRUE(html.contains(QStringLiteral("Invite &lt;b&gt;friends&lt;/b&gt; &amp; more")));
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;a href=&quot;x&quot;&gt;Go&lt;/a&gt;")));
    EXPECT_TRUE(html.contains(QStringLiteral("color:") + AssetCatalog::main().color(QStringLiteral("AccentText")).name()));

    ConnectionComponentsController* dashboard = open();
    ReferAFriendMessageController* strip = dashboard->referStrip();
    EXPECT_EQ(tracking->count(QStringLiteral("app_view_notification")), 1);
    std::vector<AppMainTab> tabs;
    auto observation = center.addObserver(QString::fromLatin1(ScreenNotificationNames::AppShowController),
                                          [&](const Notification& n) {
        if (const auto tab = ShellNavigation::tabOf(n))
            tabs.push_back(*tab);
    });
    QTest::mouseClick(strip, Qt::LeftButton);
    EXPECT_EQ(tabs, std::vector<AppMainTab>{AppMainTab::ReferFriend});
    EXPECT_EQ(tracking->count(QStringLiteral("app_click_notification")), 1);

    center.post(QString::fromLatin1(ScreenNotificationNames::ConnectionDetailOpen), true);
    EXPECT_FALSE(strip->isVisible());
    center.post(QString::fromLatin1(ScreenNotificationNames::ConnectionDetailOpen), false);
    EXPECT_TRUE(strip->isVisible());
    EXPECT_EQ(tracking->count(QStringLiteral("app_view_notification")), 1) << "hiding and showing the strip is no new appearance";
    page->hide();
    page->show();
    EXPECT_EQ(tracking->count(QStringLiteral("app_view_notification")), 2) << "every appearance of the dashboard counts";
}

} // namespace
