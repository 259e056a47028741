// The web window over a web view without an engine: what it shows after a
// page loads or fails, and Retry.
#include <FakeWebView.h>
#include <L10n.h>
#include <NoViewCase.h>
#include <WebPageErrorView.h>
#include <WebPageWindow.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class WebPageWindowTest : public ::testing::Test {
protected:
    void SetUp() override { FakeWebView::install(); }
    void TearDown() override { WebViewFactory::setMaker(nullptr); }

    const QUrl page{QStringLiteral("https://account.example.test/mac-faq?token=secret")};
};

TEST_F(WebPageWindowTest, TheWebViewIsMadeWithTheFirstLoadInTheWindowItself) {
    WebPageWindow window(QStringLiteral("FAQ"));
    EXPECT_EQ(window.webView(), nullptr);
    EXPECT_EQ(FakeWebView::made(), 0);
    EXPECT_TRUE(window.isWindow());

    window.setDarkAppearance(true);
    window.setNavigationPolicy([](const WebView::Navigation& n) {
        return n.url.host() == QLatin1String("account.example.test") ? WebView::Policy::Allow : WebView::Policy::Cancel;
    });
    window.load(page);
    ASSERT_NE(FakeWebView::last(), nullptr);
    EXPECT_EQ(window.webView(), FakeWebView::last());
    EXPECT_EQ(FakeWebView::last()->window(), &window);
    // What was asked of the window before the view existed reached it.
    EXPECT_TRUE(FakeWebView::last()->isDark());
    EXPECT_FALSE(FakeWebView::last()->navigate(QUrl(QStringLiteral("https://elsewhere.example.org/")),
                                               WebView::NavigationType::Redirect));
    EXPECT_FALSE(window.isShowingError());
    window.load(page);
    EXPECT_EQ(FakeWebView::made(), 1);
}

TEST_F(WebPageWindowTest, APageThatCouldNotLoadShowsTheErrorViewUntilRetryLoadsIt) {
    struct Failure {
        const char* name;
        WebView::LoadError error;
        bool showsError;
    };
    WebView::LoadError refused;
    refused.code = -102;
    refused.provisional = true;
    WebView::LoadError afterCommit;
    afterCommit.code = -2;
    WebView::LoadError timedOut;
    timedOut.code = -1001;
    timedOut.timedOut = true;
    timedOut.provisional = true;
    WebView::LoadError cancelled;
    cancelled.code = -3;
    cancelled.cancelled = true;
    const Failure failures[] = {
        {"connection refused", refused, true},
        {"failed after it committed", afterCommit, true},
        {"timed out", timedOut, true},
        {"cancelled by the policy or the user", cancelled, false},
    };
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.name);
        WebPageWindow window(QStringLiteral("FAQ"));
        window.load(page);
        FakeWebView* web = FakeWebView::last();
        emit web->loadFailed(failure.error);
        EXPECT_EQ(window.isShowingError(), failure.showsError);
        if (!failure.showsError)
            continue;
        window.errorView()->retryButton()->click();
        ASSERT_EQ(web->loads().size(), 2);
        EXPECT_EQ(web->loads().back(), page);
        EXPECT_FALSE(window.isShowingError());
        web->finish(QStringLiteral("FAQ"));
        EXPECT_FALSE(window.isShowingError());
    }
}

TEST_F(WebPageWindowTest, AReloadWhileTheErrorShowsLoadsTheAskedForPageAgain) {
    WebPageWindow window(QStringLiteral("FAQ"));
    window.load(page);
    FakeWebView* web = FakeWebView::last();
    window.reload();
    EXPECT_EQ(web->reloads(), 1);
    web->fail(QStringLiteral("no route"), true);
    window.reload();
    EXPECT_EQ(web->reloads(), 1);
    EXPECT_EQ(web->loads(), (QList<QUrl>{page, page}));
}

// An address the window's policy refuses never loads: the window says the
// page cannot be shown here (no Retry, it would be refused again), and an
// allowed address afterwards shows as ever.
TEST_F(WebPageWindowTest, AnAddressThePolicyRefusesSaysItCannotBeShownHere) {
    WebPageWindow window(QStringLiteral("Release Notes"));
    window.setNavigationPolicy([](const WebView::Navigation& n) {
        return n.url.scheme() == QLatin1String("https") && n.url.host() == QLatin1String("account.example.test")
                   ? WebView::Policy::Allow
                   : WebView::Policy::Cancel;
    });
    for (const char* refused : {"https://elsewhere.example.org/notes", "http://account.example.test/notes"}) {
        SCOPED_TRACE(refused);
        window.load(QUrl(QString::fromLatin1(refused)));
        EXPECT_EQ(FakeWebView::made(), 0);
        EXPECT_TRUE(window.isShowingError());
        EXPECT_TRUE(window.errorView()->isRefused());
        EXPECT_EQ(window.errorView()->messageLabel()->text(), L10n::text("webpage.refused.message"));
        EXPECT_FALSE(window.errorView()->messageLabel()->text().startsWith(QLatin1String("webpage.")));
        EXPECT_TRUE(window.errorView()->retryButton()->isHidden());
        window.reload();
        EXPECT_EQ(FakeWebView::made(), 0);
    }
    window.load(page);
    ASSERT_NE(FakeWebView::last(), nullptr);
    EXPECT_FALSE(window.isShowingError());
    FakeWebView::last()->fail(QStringLiteral("no route"), true);
    EXPECT_FALSE(window.errorView()->isRefused());
    EXPECT_EQ(window.errorView()->messageLabel()->text(), L10n::text("webpage.error.message"));
    EXPECT_FALSE(window.errorView()->retryButton()->isHidden());
}

// Closing the window ends its web view (and with it the page's renderer);
// the next load makes another.
TEST_F(WebPageWindowTest, ClosingTheWindowEndsItsWebView) {
    WebPageWindow window(QStringLiteral("FAQ"));
    window.load(page);
    window.present();
    QPointer<WebView> first = window.webView();
    ASSERT_NE(first, nullptr);
    window.hide();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.webView(), first) << "hiding is not closing";
    window.close();
    EXPECT_EQ(window.webView(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    window.load(page);
    window.present();
    ASSERT_NE(window.webView(), nullptr);
    EXPECT_EQ(FakeWebView::made(), 2);
    EXPECT_EQ(FakeWebView::last()->loads(), QList<QUrl>{page});
    EXPECT_FALSE(window.isShowingError());
}

// A page no web view can be made for (the program runs as root with
// Chromium's sandbox on, or there is no engine) says why in the window, in
// words: no Retry, as another try would make no view either, and a reload
// asks for none.
TEST_F(WebPageWindowTest, APageNoWebViewCanBeMadeForSaysWhyWithoutRetry) {
    for (const NoViewCase& c : NoViewCase::all()) {
        SCOPED_TRACE(c.name);
        c.install();
        WebPageWindow window(QStringLiteral("FAQ"));
        window.load(page);
        window.present();
        EXPECT_EQ(window.webView(), nullptr);
        EXPECT_EQ(FakeWebView::made(), 0);
        EXPECT_TRUE(window.isShowingError());
        EXPECT_TRUE(window.errorView()->isVisible());
        EXPECT_EQ(window.errorView()->messageLabel()->text(), L10n::text(c.message));
        EXPECT_FALSE(window.errorView()->messageLabel()->text().startsWith(QLatin1String("webpage.")));
        EXPECT_EQ(window.errorView()->accessibleDescription(), L10n::text(c.message));
        EXPECT_TRUE(window.errorView()->retryButton()->isHidden());
        window.reload();
        window.load(page);
        EXPECT_EQ(FakeWebView::made(), 0);
        EXPECT_EQ(window.errorView()->messageLabel()->text(), L10n::text(c.message));
    }
}

TEST(WebPageErrorViewTest, SaysWhatHappenedInPlainWordsWithAnAccessibleRetry) {
    WebPageErrorView view;
    EXPECT_EQ(view.messageLabel()->textFormat(), Qt::PlainText);
    const QString message = view.messageLabel()->text();
    EXPECT_FALSE(message.isEmpty());
    EXPECT_FALSE(message.startsWith(QLatin1String("webpage."))) << message.toStdString();
    EXPECT_EQ(view.retryButton()->accessibleName(), view.retryButton()->text());
    EXPECT_FALSE(view.retryButton()->text().startsWith(QLatin1String("webpage.")));
    int retries = 0;
    QObject::connect(&view, &WebPageErrorView::retryRequested, [&retries] { ++retries; });
    view.retryButton()->click();
    EXPECT_EQ(retries, 1);
}

} // namespace
