// The support tab through its widgets against the local fake back end:
// the panes and how to leave them, the ticket form's limit, and sending a
// ticket that succeeds or fails.
#include "AuthFixture.h"
#include <AlertAddresses.h>
#include <ServiceSites.h>
#include "RecordingAlertPresenter.h"

#include <AppMainTab.h>
#include <BackendPaths.h>
#include <DemoAccounts.h>
#include <EngagementAlerts.h>
#include <FakeWebView.h>
#include <L10n.h>
#include <ScreenNotificationNames.h>
#include <SupportButton.h>
#include <SupportTicketViewController.h>
#include <SupportViewController1.h>
#include <WebPageWindow.h>
#include <UserAuthentication.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {

using namespace std::chrono_literals;
using namespace DemoAccounts;
using Views = SupportViewModel::SupportViews;

const QString kFormTicketPath = BackendPaths::api("/ticket/create");

class SupportScreenTest : public AuthFixture {
protected:
    void SetUp() override {
        AuthFixture::SetUp();
        FakeWebView::install();
        navigation = center.addObserver(QString::fromLatin1(ScreenNotificationNames::AppShowController),
                                        [this](const Notification& n) {
                                            if (const auto* tab = n.objectAs<AppMainTab>())
                                                shownTabs.append(*tab);
                                        });
    }
    void TearDown() override {
        window.reset();
        WebViewFactory::setMaker(nullptr);
        AuthFixture::TearDown();
    }

    SupportViewEnvironment environment() {
        SupportViewEnvironment environment;
        environment.makeModel = [this] {
            return SupportTicketModel(networking(), user(), appPreferences(), bundle,
                                      AccountSiteLinks::onHost(QStringLiteral("account.example.test")));
        };
        environment.makeEventTracker = [this] { return tracker(); };
        environment.openUrl = [this](const QUrl& url) { opened.append(url); };
        environment.alerts = presenter;
        environment.center = &center;
        return environment;
    }

    SupportViewController1& open() {
        FaqWebView::Options faq;
        faq.accountSiteAuthority = QStringLiteral("account.example.test");
    faq.hosts = WebHostPolicy({QStringLiteral("account.example.test")});
        faq.isDark = [] { return false; };
        faq.clock = &clock;
        window = std::make_unique<QWidget>();
        window->resize(400, 600);
        page = new SupportViewController1(environment(), std::move(faq), window.get());
        page->resize(400, 600);
        window->show();
        return *page;
    }

    void type(const QString& text) { page->textViewMessage()->setPlainText(text); }

    bool sent() {
        return waitFor([this] { return !page->viewModel().submitting(); });
    }

    std::shared_ptr<RecordingAlertPresenter> presenter = std::make_shared<RecordingAlertPresenter>();
    std::unique_ptr<QWidget> window;
    SupportViewController1* page = nullptr;
    QList<QUrl> opened;
    QList<AppMainTab> shownTabs;
    NotificationCenter::Observation navigation;
};

TEST(SupportViewModelVisibilityTest, EachPaneShowsItsViews) {
    using V = SupportViewModel::Visibility;
    EXPECT_EQ(SupportViewModel::visibility(Views::Option), (V{true, true, false, false, true}));
    EXPECT_EQ(SupportViewModel::visibility(Views::SupportTicketView), (V{false, false, true, true, false}));
    EXPECT_EQ(SupportViewModel::visibility(Views::FaqView), (V{true, true, true, true, false}));
    EXPECT_EQ(SupportViewModel::visibility(Views::LiveChat), (V{true, true, true, true, false}));
}

TEST_F(SupportScreenTest, EachPaneHasAHeadingOfItsOwn) {
    SupportViewController1& screen = open();
    const struct {
        Views view;
        const char* key;
    } cases[] = {
        {Views::SupportTicketView, "support.feedback.title"},
        {Views::FaqView, "support.feedback.faq"},
        {Views::LiveChat, "support.feedback.chat"},
    };
    QStringList seen;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        screen.viewModel().select(c.view);
        EXPECT_TRUE(screen.feedbackHeading()->isVisible());
        EXPECT_EQ(screen.feedbackHeading()->text(), L10n::text(c.key));
        EXPECT_NE(screen.feedbackHeading()->text(), QString::fromLatin1(c.key)) << "a raw key on screen";
        seen << screen.feedbackHeading()->text();
    }
    seen.removeDuplicates();
    EXPECT_EQ(seen.size(), 3) << "the panes share a heading";
}

TEST_F(SupportScreenTest, TheTabStartsOnTheOptionsAndTheFaqOpensInAWindowOfItsOwn) {
    SupportViewController1& screen = open();
    EXPECT_EQ(screen.viewModel().selectedView(), Views::Option);
    EXPECT_TRUE(screen.optionView()->isVisible());
    EXPECT_FALSE(screen.feedbackHeading()->isVisible());
    EXPECT_EQ(analytics->count(QStringLiteral("app_view_faqs")), 1);
    // The tab holds no web view: nothing of the engine starts for it.
    EXPECT_EQ(window->findChild<WebView*>(), nullptr);
    EXPECT_EQ(screen.webView()->webView(), nullptr);

    screen.faqButton()->click();
    EXPECT_TRUE(screen.faqView()->isVisible());
    WebPageWindow* faq = screen.webView()->pageWindow();
    ASSERT_NE(faq, nullptr);
    EXPECT_TRUE(faq->isVisible());
    EXPECT_TRUE(faq->isWindow());
    ASSERT_NE(FakeWebView::last(), nullptr);
    EXPECT_EQ(FakeWebView::last()->window(), faq);
    ASSERT_EQ(FakeWebView::last()->loads().size(), 1);
    EXPECT_EQ(FakeWebView::last()->loads().front().path(), QStringLiteral("/mac-faq"));
    EXPECT_EQ(window->findChild<WebView*>()->window(), faq);

    // Closed, the window lets its page go; the pane's button brings it back
    // with a page of its own.
    faq->close();
    screen.webView()->openButton()->click();
    EXPECT_TRUE(faq->isVisible());
    ASSERT_NE(FakeWebView::last(), nullptr);
    EXPECT_EQ(FakeWebView::last()->window(), faq);
    ASSERT_EQ(FakeWebView::last()->loads().size(), 1);
    EXPECT_EQ(FakeWebView::last()->loads().front().path(), QStringLiteral("/mac-faq"));
}

TEST_F(SupportScreenTest, BackLeavesAPaneThenTheTab) {
    SupportViewController1& screen = open();
    for (SupportButton* button : {screen.faqButton(), screen.ticketButton(), screen.chatButton()}) {
        button->click();
        EXPECT_NE(screen.viewModel().selectedView(), Views::Option);
        screen.backButton()->click();
        EXPECT_EQ(screen.viewModel().selectedView(), Views::Option);
        EXPECT_TRUE(shownTabs.isEmpty());
    }
    screen.backButton()->click();
    EXPECT_EQ(shownTabs, QList<AppMainTab>{AppMainTab::Dashboard});
}

TEST_F(SupportScreenTest, ShowFaqPicksThePaneByItsBoolObject) {
    SupportViewController1& screen = open();
    const QString name = QString::fromLatin1(ScreenNotificationNames::ShowFAQ);
    center.post(name, true);
    EXPECT_EQ(screen.viewModel().selectedView(), Views::FaqView);
    center.post(name, false);
    EXPECT_EQ(screen.viewModel().selectedView(), Views::SupportTicketView);
    EXPECT_TRUE(screen.supportTicketView()->isVisible());
    EXPECT_FALSE(screen.supportImage()->isVisible());
    center.post(name);
    center.post(name, QStringLiteral("true"));
    EXPECT_EQ(screen.viewModel().selectedView(), Views::SupportTicketView);
}

TEST_F(SupportScreenTest, TextPastTheLimitIsCutWithAWarning) {
    SupportViewController1& screen = open();
    screen.ticketButton()->click();
    type(QString(1500, QLatin1Char('x')));
    EXPECT_TRUE(presenter->shown.empty());
    type(QString(1501, QLatin1Char('y')));
    EXPECT_EQ(screen.textViewMessage()->toPlainText(), QString(1500, QLatin1Char('y')));
    EXPECT_EQ(screen.viewModel().model().message, QString(1500, QLatin1Char('y')));
    ASSERT_EQ(presenter->shown.size(), 1u);
    EXPECT_EQ(presenter->shown.front().title, EngagementAlerts().characterLimitExceeded().title);
    EXPECT_EQ(presenter->shown.front().message, EngagementAlerts().characterLimitExceeded().message);
}

TEST_F(SupportScreenTest, ABlankMessageIsRefusedWithoutARequest) {
    SupportViewController1& screen = open();
    screen.ticketButton()->click();
    type(QStringLiteral("  \n\t \n"));
    screen.submitButton()->click();
    EXPECT_EQ(screen.errorLabel()->text(), QStringLiteral("Message can not be empty."));
    EXPECT_TRUE(screen.errorLabel()->isVisible());
    EXPECT_FALSE(screen.viewModel().submitting());
    EXPECT_TRUE(backend->requestsTo(kFormTicketPath).isEmpty());
}

TEST_F(SupportScreenTest, ASentTicketEmptiesTheFormAndShowsItsNumber) {
    User stored = user();
    stored.setVpnUsername(QString::fromLatin1(VpnUsername));
    stored.setEmail(QString::fromLatin1(Email));
    SupportViewController1& screen = open();
    screen.ticketButton()->click();
    type(QStringLiteral("  My connection keeps dropping.  "));
    screen.submitButton()->click();
    EXPECT_TRUE(screen.viewModel().submitting());
    EXPECT_FALSE(screen.submitButton()->isEnabled());
    EXPECT_TRUE(screen.activityIndicator()->isVisible());
    ASSERT_TRUE(sent());

    ASSERT_EQ(backend->tickets().size(), 1);
    const FakeTicket ticket = backend->tickets().first();
    EXPECT_EQ(ticket.fields.value(QStringLiteral("message")).toString(),
              QStringLiteral("  My connection keeps dropping.  "));
    EXPECT_TRUE(screen.textViewMessage()->toPlainText().isEmpty());
    EXPECT_FALSE(screen.errorLabel()->isVisible());
    EXPECT_TRUE(screen.submitButton()->isEnabled());
    ASSERT_EQ(presenter->shown.size(), 1u);
    EXPECT_EQ(presenter->shown.front().title, L10n::text("submit.ticket.popup.title"));
    EXPECT_TRUE(presenter->shown.front().message->contains(ticket.number));
}

// A failed ticket used to empty the form, losing what the user wrote.
TEST_F(SupportScreenTest, AFailedTicketKeepsTheTextAndShowsTheError) {
    backend->failWithStatus(kFormTicketPath, 500, FakeBackend::Always);
    SupportViewController1& screen = open();
    screen.ticketButton()->click();
    const QString text = QStringLiteral("Streaming does not work \U0001F622");
    type(text);
    screen.submitButton()->click();
    ASSERT_TRUE(sent());
    EXPECT_EQ(screen.textViewMessage()->toPlainText(), text);
    EXPECT_EQ(screen.errorLabel()->text(), L10n::text("api.unknown.error.message"));
    EXPECT_TRUE(screen.errorLabel()->isVisible());
    EXPECT_TRUE(screen.submitButton()->isEnabled());
    EXPECT_TRUE(presenter->shown.empty());
    EXPECT_FALSE(user().supportTicketNo().has_value());

    // Typing again clears the error line; the next try goes out with the kept text.
    backend->clearScript();
    type(text + QStringLiteral("!"));
    EXPECT_FALSE(screen.errorLabel()->isVisible());
    screen.submitButton()->click();
    ASSERT_TRUE(sent());
    ASSERT_EQ(backend->tickets().size(), 1);
    EXPECT_EQ(backend->tickets().first().fields.value(QStringLiteral("message")).toString(), text + QStringLiteral("!"));
}

TEST_F(SupportScreenTest, ASignInChangeEmptiesTheForm) {
    SupportViewController1& screen = open();
    screen.ticketButton()->click();
    for (const char* name : {User::LoggedInChangedNotification, UserAuthentication::VPNAccountDidChangeNotification}) {
        type(QStringLiteral("   "));
        screen.submitButton()->click(); // blank: the error line shows
        ASSERT_TRUE(screen.errorLabel()->isVisible()) << name;
        center.post(QString::fromLatin1(name), false);
        EXPECT_TRUE(screen.textViewMessage()->toPlainText().isEmpty()) << name;
        EXPECT_FALSE(screen.errorLabel()->isVisible()) << name;
    }
}

TEST_F(SupportScreenTest, TheTabsLinksOpenInTheBrowser) {
    User stored = user();
    stored.setVpnUsername(QString::fromLatin1(VpnUsername));
    SupportViewController1& screen = open();
    screen.chatButton()->click();
    screen.findChild<QPushButton*>(QStringLiteral("liveChatButton"))->click();
    screen.backButton()->click();
    screen.ticketButton()->click();
    screen.memberAreaButton()->click();
    screen.viewModel().openFaqs();
    ASSERT_EQ(opened.size(), 3);
    EXPECT_EQ(opened.at(0).host(), QUrl(AlertAddresses::websiteHome()).host());
    EXPECT_TRUE(opened.at(0).hasQuery());
    EXPECT_EQ(opened.at(1).path(), QStringLiteral("/applinks/tickets"));
    EXPECT_EQ(opened.at(2), QUrl(ServiceSites::fromBundle().origin(ServiceSites::Site::Website) + QStringLiteral("/faqs")));
}

// The ticket form on its own keeps a model of its own: a failure keeps the
// text for another try, a delivered ticket empties it and shows its number,
// and the member-area link opens the user's tickets.
TEST_F(SupportScreenTest, TheTicketFormOnItsOwnSendsAndKeepsTheTextOnFailure) {
    backend->failWithStatus(kFormTicketPath, 500, FakeBackend::Always);
    auto form = std::make_unique<SupportTicketViewController>(environment());
    form->resize(400, 500);
    form->show();
    const QString text = QStringLiteral("The app will not connect.");
    form->textViewMessage()->setPlainText(text);
    form->submitButton()->click();
    ASSERT_TRUE(waitFor([&] { return !form->viewModel().submitting(); }));
    EXPECT_EQ(form->textViewMessage()->toPlainText(), text);
    EXPECT_EQ(form->errorLabel()->text(), L10n::text("api.unknown.error.message"));
    EXPECT_TRUE(form->errorLabel()->isVisible());

    backend->clearScript();
    form->submitButton()->click();
    ASSERT_TRUE(waitFor([&] { return !form->viewModel().submitting(); }));
    ASSERT_EQ(backend->tickets().size(), 1);
    EXPECT_EQ(backend->tickets().first().fields.value(QStringLiteral("message")).toString(), text);
    EXPECT_TRUE(form->textViewMessage()->toPlainText().isEmpty());
    EXPECT_FALSE(form->errorLabel()->isVisible());
    ASSERT_EQ(presenter->shown.size(), 1u);
    EXPECT_TRUE(presenter->shown.front().message->contains(backend->tickets().first().number));

    form->memberAreaButton()->click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first().path(), QStringLiteral("/applinks/tickets"));
}

} // namespace
