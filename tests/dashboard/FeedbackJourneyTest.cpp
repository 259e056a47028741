// Journeys through the dashboard's rating flow, refer-a-friend strip and
// troubleshooting pane with the real widgets (offscreen), the simulated
// SDK, the local fake back end and a manual clock.
#include "DashboardBackend.h"
#include "EngineTest.h"

#include <AlertPresenting.h>
#include <AppManager.h>
#include <BackendPaths.h>
#include <ConnectButtonController.h>
#include <ConnectionAlerts.h>
#include <ConnectionComponentsController.h>
#include <ConnectionRating.h>
#include <ConnectionStateViewController.h>
#include <DashboardFeedbackController.h>
#include <FeedbackContainerController.h>
#include <KeelVPNStatus.h>
#include <L10n.h>
#include <ReferAFriendMessageController.h>
#include <StoredValues.h>
#include <WaitUntil.h>

#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

using namespace std::chrono_literals;

namespace {

const QString kTicketPath = BackendPaths::api("/ticket/create");
const QString kRated = QString::fromLatin1(AppPreferences::LastFeedbackConnectionIdKey);

class KeptFeedbackAlerts : public AlertPresenting {
public:
    void present(AlertDescription description) override { shown.push_back(std::move(description)); }
    void dismissAttached() override {}
    std::vector<AlertDescription> shown;
};

class FeedbackJourneyTest : public EngineTest {
protected:
    FeedbackJourneyTest() {
        setUpKeel();
        AppManager::shared().lastVPNStateConnected = false;
        StoredValues(*defaults).setCodable<std::shared_ptr<KeelDataFetcher::Server>>(
            countryRow(QStringLiteral("DE"), QStringLiteral("Germany")),
            QString::fromLatin1(AppPreferences::RecommendedServerKey));
    }
    ~FeedbackJourneyTest() override {
        page.reset();
        alerts->shown.clear();
    }

    ConnectionStateViewController::Dependencies dependencies() {
        ConnectionStateViewController::Dependencies d;
        DashboardModel::Dependencies& m = d.content.model;
        m.makeKeel = [this] { return keel(); };
        m.center = &center;
        m.clock = &clock;
        m.preference = [this] { return preservedPreferences(); };
        m.appPreferences = [this] { return appPreferences(); };
        m.eventTracker.emplace(eventTracker());
        m.firewallEnabled = [](std::function<void(bool)> answer) { answer(false); };
        d.content.alerts = alerts;
        d.content.checkUserCanConnect = [] { return true; };
        d.content.countries.keelDataFetcher = fetcher();
        d.content.countries.center = &center;
        d.content.countries.clock = &clock;
        d.content.countries.connector.makeKeel = [this] { return keel(); };
        d.content.countries.connector.alerts = alerts;
        ConnectionRatingViewModel::Dependencies& sheet = d.content.feedback.feedback.sheet;
        sheet.makeModel = [this] {
            return ConnectionRatingModel(keel(), eventTracker(), backend.networking(), backend.tokens());
        };
        DislikeReasoner::Storage reasons;
        reasons.folder = folder.path();
        sheet.reasons = reasons;
        d.troubleshoot.makeModel = [this] {
            return TroubleshootModel(backend.networking(), user(), preservedPreferences(), appPreferences(), eventTracker());
        };
        d.troubleshoot.openUrl = [](const QUrl&) {};
        d.notify = [](const QString&) {};
        return d;
    }

    ConnectionComponentsController* open() {
        page = std::make_unique<ConnectionStateViewController>(dependencies());
        page->resize(420, 720);
        page->show();
        settle(1s);
        return page->content();
    }

    void settle(std::chrono::milliseconds span) {
        for (auto done = 0ms; done < span; done += 100ms)
            advance(100ms);
    }

    void connect(ConnectionComponentsController* dashboard) {
        dashboard->connectButton()->button()->click();
        run();
        for (int i = 0; i < 100 && keel().keelManager().getCurrentVPNStatus() != KeelVPNStatus::Connected; ++i)
            advance(100ms);
        ASSERT_EQ(keel().keelManager().getCurrentVPNStatus(), KeelVPNStatus::Connected);
        settle(1s);
    }

    // Connects, lets the rating view open by itself and answers thumbs-down.
    ConnectionRating* thumbsDown(ConnectionComponentsController* dashboard) {
        connect(dashboard);
        DashboardFeedbackController* view = dashboard->feedbackContainer()->showingController();
        if (!view)
            return nullptr;
        view->thumbsDownButton()->click();
        return view->ratingSheet();
    }

    QTemporaryDir folder;
    DashboardBackend backend{*defaults, clock, center};
    std::shared_ptr<KeptFeedbackAlerts> alerts = std::make_shared<KeptFeedbackAlerts>();
    std::unique_ptr<ConnectionStateViewController> page;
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
    EXPECT_EQ(view->size(), QSize(250, 116)) << "the opening animation ended at full size";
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
    EXPECT_TRUE(backend.server().tickets().isEmpty());

    sheet->messageBox()->setPlainText(QStringLiteral("example.com"));
    sheet->submitButton()->click();
    EXPECT_FALSE(sheet->submitButton()->isEnabled()) << "no second ticket while one is on its way";
    EXPECT_TRUE(sheet->progressIndicator()->isVisible());
    ASSERT_TRUE(waitUntil([&] { return !backend.server().tickets().isEmpty() && !view->ratingSheet(); }));
    ASSERT_EQ(backend.server().tickets().size(), 1);
    const QJsonObject ticket = backend.server().tickets().first().fields;
    EXPECT_EQ(ticket.value(QStringLiteral("message")).toString(), QStringLiteral("[Could not reach a website or app] example.com"));
    EXPECT_EQ(ticket.value(QStringLiteral("uuid")).toString(), QStringLiteral("customer-42"));
    EXPECT_EQ(tracking->last(QStringLiteral("app_feedback_session")).value_or(QVariantMap()).value(QStringLiteral("submit")), true);
    EXPECT_EQ(defaults->string(kRated), appPreferences().onGoingConnectionId());
    EXPECT_TRUE(alerts->shown.empty()) << "no server switch for this reason";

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
    backend.server().failWithStatus(kTicketPath, 500);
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
    EXPECT_TRUE(alerts->shown.empty());

    sheet->cancelButton()->click();
    EXPECT_TRUE(guard.isNull() || !guard->isVisible());
    const QVariantMap cancelled = tracking->last(QStringLiteral("app_feedback_session")).value_or(QVariantMap());
    EXPECT_EQ(cancelled.value(QStringLiteral("submit")), false);
    EXPECT_EQ(cancelled.value(QStringLiteral("reason")), QStringLiteral("Slow speed"));
    EXPECT_EQ(defaults->string(kRated), appPreferences().onGoingConnectionId());
    settle(500ms);
    EXPECT_TRUE(dashboard->feedbackContainer()->showingController()->viewFeedbackGreetings()->isVisible());
}

TEST_F(FeedbackJourneyTest, ADeliveredTicketForASlowServerOffersAnotherServer) {
    ConnectionComponentsController* dashboard = open();
    ConnectionRating* sheet = thumbsDown(dashboard);
    ASSERT_NE(sheet, nullptr);
    sheet->options().at(1)->click();
    sheet->submitButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !backend.server().tickets().isEmpty(); }));
    ASSERT_TRUE(waitUntil([&] { return !alerts->shown.empty(); }));
    EXPECT_EQ(backend.server().tickets().first().fields.value(QStringLiteral("message")).toString(),
              QStringLiteral("[Connection dropped]"));
    EXPECT_EQ(alerts->shown.back().title, ConnectionAlerts().switchServer(appPreferences(), eventTracker()).title);
}

TEST_F(FeedbackJourneyTest, AFailedConnectionOffersTheTroubleshootingPane) {
    ConnectionComponentsController* dashboard = open();
    std::vector<NotificationBarMessage> bars;
    auto observation = center.addObserver(QStringLiteral("ShowNotification"), [&](const Notification& n) {
        if (const auto* bar = n.objectAs<NotificationBarMessage>())
            bars.push_back(*bar);
    });
    // The engine stored the attempt's id before it failed.
    defaults->set(QString::fromLatin1(AppPreferences::OnGoingConnectionIdKey), QStringLiteral("failed-1"));
    KeelConnectionInfo failed;
    failed.state = KeelConnectionState::UnableToConnect;
    failed.connectionId = QStringLiteral("failed-1");
    AppError error;
    error.code = 5001;
    error.title = QStringLiteral("Connection failed");
    error.message = QStringLiteral("Let us find out why.");
    error.primaryCta = QStringLiteral("Troubleshoot");
    error.action = QStringLiteral("troubleshoot");
    failed.error = error;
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

} // namespace
