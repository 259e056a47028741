// The support and refer-a-friend tabs in real windows on a virtual X
// server, against the local fake back end (the FAQ page without a web
// engine); each journey saves a screenshot of what the user sees.
#include "AuthFixture.h"
#include "RecordingAlertPresenter.h"

#include <BackendPaths.h>
#include <DemoAccounts.h>
#include <FakeWebView.h>
#include <L10n.h>
#include <ReferFriendViewController.h>
#include <Screenshot.h>
#include <SupportButton.h>
#include <SupportViewController1.h>
#include <ToastPresenter.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using namespace DemoAccounts;

class EngagementScreensJourney : public AuthFixture {
protected:
    void SetUp() override {
        AuthFixture::SetUp();
        FakeWebView::install();
        storeSession(QString::fromLatin1(Email), QString::fromLatin1(VpnUsername), QString::fromLatin1(VpnPassword));
        window = std::make_unique<QWidget>();
        window->resize(400, 600);
    }
    void TearDown() override {
        window.reset();
        WebViewFactory::setMaker(nullptr);
        AuthFixture::TearDown();
    }

    void saved(const QString& name) {
        QApplication::processEvents();
        EXPECT_FALSE(Screenshot::save(*window, name).isEmpty()) << name.toStdString();
    }

    std::unique_ptr<QWidget> window;
};

TEST_F(EngagementScreensJourney, SupportTab) {
    SupportViewEnvironment environment;
    environment.makeModel = [this] {
        return SupportTicketModel(networking(), user(), appPreferences(), bundle,
                                  AccountSiteLinks::onHost(QStringLiteral("account.example.test")));
    };
    environment.makeEventTracker = [this] { return tracker(); };
    environment.openUrl = [](const QUrl&) {};
    auto presenter = std::make_shared<RecordingAlertPresenter>();
    environment.alerts = presenter;
    environment.center = &center;
    FaqWebView::Options faq;
    faq.accountSiteAuthority = QStringLiteral("account.example.test");
    faq.hosts = WebHostPolicy({QStringLiteral("account.example.test")});
    faq.clock = &clock;
    auto* page = new SupportViewController1(std::move(environment), std::move(faq), window.get());
    page->resize(400, 600);
    window->show();
    ASSERT_TRUE(waitFor([this] { return window->isVisible(); }));
    saved(QStringLiteral("support-options"));

    page->ticketButton()->click();
    page->textViewMessage()->setPlainText(QStringLiteral("My connection drops every few minutes on Wi-Fi."));
    backend->failWithStatus(BackendPaths::api("/ticket/create"), 500);
    page->submitButton()->click();
    ASSERT_TRUE(waitFor([page] { return !page->viewModel().submitting(); }));
    EXPECT_TRUE(page->errorLabel()->isVisible());
    saved(QStringLiteral("support-ticket-failed"));

    page->submitButton()->click();
    ASSERT_TRUE(waitFor([page] { return !page->viewModel().submitting(); }));
    EXPECT_EQ(backend->tickets().size(), 1);
    EXPECT_EQ(presenter->shown.size(), 1u);
}

TEST_F(EngagementScreensJourney, ReferAFriendTab) {
    ReferFriendEnvironment environment;
    environment.makeModel = [this] { return ReferAFriendModel(networking(), preferences(), tracker()); };
    environment.copyToClipboard = [](const QString&) {};
    environment.openUrl = [](const QUrl&) {};
    environment.center = &center;
    auto* page = new ReferFriendViewController(std::move(environment), &clock, window.get());
    page->resize(400, 600);
    window->show();
    ASSERT_TRUE(waitFor([page] { return page->viewModel().referralLink().has_value(); }));
    EXPECT_FALSE(page->linkField()->text().isEmpty());
    page->copyButton()->click();
    clock.advance(ToastPresenter::FadeDuration); // the toast has faded in
    saved(QStringLiteral("refer-a-friend"));
}

} // namespace
