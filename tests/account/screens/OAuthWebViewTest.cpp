#include <FakeWebView.h>
#include <L10n.h>
#include <NoViewCase.h>
#include <OAuthWebViewController.h>
#include <OAuthWebViewModel.h>
#include <WebPageErrorView.h>

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

QUrl url(const char* text) {
    return QUrl(QString::fromLatin1(text));
}

TEST(OAuthWebViewModel, CatchesOnlyTheRedirectAddress) {
    struct Case {
        const char* intercept;
        const char* navigation;
        bool caught;
    };
    const Case cases[] = {
        {"b2bvolix://cb.example.test/callback", "b2bvolix://cb.example.test/callback?state=s&code=c", true},
        {"b2bvolix://cb.example.test/callback", "b2bvolix://cb.example.test/callback#frag", true},
        {"b2bvolix://cb.example.test/callback", "b2bvolix://cb.example.test/other?code=c", false},
        {"b2bvolix://cb.example.test/callback", "b2bvolix://evil.example.test/callback?code=c", false},
        {"b2bvolix://cb.example.test/callback", "https://cb.example.test/callback?code=c", false},
        {"https://cb.example.test", "https://cb.example.test/", true},
        {"https://cb.example.test/", "https://cb.example.test", true},
        {"https://cb.example.test:8443/cb", "https://cb.example.test/cb", false},
    };
    for (const auto& c : cases) {
        OAuthWebViewModel model;
        model.setInterceptURLString(QString::fromLatin1(c.intercept));
        EXPECT_EQ(model.matchesIntercept(url(c.navigation)), c.caught) << c.intercept << " vs " << c.navigation;
    }
}

TEST(OAuthWebViewModel, AnUnparseableRedirectAddressIsDroppedAndTheOldOneKept) {
    OAuthWebViewModel model;
    model.setInterceptURLString(QStringLiteral("b2bvolix://cb.example.test/callback"));
    model.setInterceptURLString(QStringLiteral("::not a url::"));
    EXPECT_FALSE(model.interceptURLString());
    EXPECT_TRUE(model.matchesIntercept(url("b2bvolix://cb.example.test/callback")));
    model.setInterceptURLString(std::nullopt);
    EXPECT_FALSE(model.matchesIntercept(url("b2bvolix://cb.example.test/callback")));
}

TEST(OAuthWebViewModel, OutOfBandResultOnlyFromTheProvidersPage) {
    OAuthWebViewModel model;
    model.setInterceptURLString(QStringLiteral("urn:ietf:wg:oauth:2.0:oob"));
    model.setStartURL(url("https://signin.example.test/auth"));
    const auto taken = model.outOfBandResult(QStringLiteral("Success code=abc&state=x"),
                                             url("https://signin.example.test/done"));
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->toString(), QStringLiteral("http://localhost/?code=abc&state=x"));
    EXPECT_FALSE(model.outOfBandResult(QStringLiteral("Success code=abc"), url("https://evil.example.test/")));
    EXPECT_FALSE(model.outOfBandResult(QStringLiteral("Welcome"), url("https://signin.example.test/done")));
}

TEST(OAuthWebViewModel, TheErrorPageEscapesItsText) {
    const QString page = OAuthWebViewModel::errorPage(QStringLiteral("<script>alert(1)</script>"));
    EXPECT_FALSE(page.contains(QStringLiteral("<script>")));
    EXPECT_TRUE(page.contains(QStringLiteral("&lt;script&gt;")));
    EXPECT_TRUE(page.contains(QStringLiteral("color:red")));
}

class OAuthWebViewControllerTest : public ::testing::Test {
protected:
    void SetUp() override { FakeWebView::install(); }
    void TearDown() override { WebViewFactory::setMaker(nullptr); }

    std::unique_ptr<OAuthWebViewController> make(bool sheet = true) {
        OAuthWebViewController::Options options;
        options.willBecomeSheet = sheet;
        options.hosts = WebHostPolicy({QStringLiteral("signin.example.test")},
                                      [this](const QUrl& u) { browser.append(u); });
        auto controller = std::make_unique<OAuthWebViewController>(std::move(options));
        controller->setInterceptURLString(QStringLiteral("b2bvolix://cb.example.test/callback"));
        controller->onIntercept = [this](const QUrl& u) {
            intercepted.append(u);
            return consume;
        };
        controller->onWillCancel = [this] { ++cancels; };
        return controller;
    }

    QList<QUrl> intercepted;
    QList<QUrl> browser;
    bool consume = true;
    int cancels = 0;
};

TEST_F(OAuthWebViewControllerTest, LoadsTheStartPageOnFirstAppearanceAndRevealsItWhenFinished) {
    auto controller = make();
    controller->setStartURL(url("https://signin.example.test/auth"));
    auto* web = FakeWebView::last();
    EXPECT_TRUE(web->loads().isEmpty());
    controller->appear();
    controller->appear();
    ASSERT_EQ(web->loads().size(), 1);
    EXPECT_EQ(web->timeouts().value(0), std::chrono::milliseconds(60000));
    EXPECT_TRUE(controller->isLoadingOverlayShown());
    web->finish(QStringLiteral("Sign in"));
    EXPECT_FALSE(controller->isLoadingOverlayShown());
}

TEST_F(OAuthWebViewControllerTest, WithoutAStartPageItSaysSo) {
    auto controller = make();
    controller->appear();
    EXPECT_EQ(FakeWebView::last()->html(), QStringLiteral("There is no `startURL`"));
}

TEST_F(OAuthWebViewControllerTest, TheRedirectIsCaughtAndNotLoadedWhenTaken) {
    auto controller = make();
    controller->setStartURL(url("https://signin.example.test/auth"));
    controller->appear();
    auto* web = FakeWebView::last();
    EXPECT_FALSE(web->navigate(url("b2bvolix://cb.example.test/callback?code=c"), WebView::NavigationType::Redirect));
    ASSERT_EQ(intercepted.size(), 1);
    consume = false;
    // Not taken: the owner lets the navigation go on.
    EXPECT_TRUE(web->navigate(url("b2bvolix://cb.example.test/callback?code=d"), WebView::NavigationType::Redirect));
    EXPECT_EQ(intercepted.size(), 2);
}

TEST_F(OAuthWebViewControllerTest, LinksElsewhereGoToTheBrowser) {
    auto controller = make();
    controller->appear();
    auto* web = FakeWebView::last();
    EXPECT_FALSE(web->navigate(url("https://www.elsewhere.test/help"), WebView::NavigationType::LinkClicked));
    EXPECT_EQ(browser, QList<QUrl>{url("https://www.elsewhere.test/help")});
    EXPECT_TRUE(web->navigate(url("https://signin.example.test/next"), WebView::NavigationType::FormSubmitted));
}

TEST_F(OAuthWebViewControllerTest, AFailureBeforeThePageCommitsClearsTheSpinnerAndShowsTheEscapedError) {
    auto controller = make();
    controller->setStartURL(url("https://signin.example.test/auth"));
    controller->appear();
    FakeWebView::last()->fail(QStringLiteral("Host <b>unreachable</b>"), true);
    EXPECT_FALSE(controller->isLoadingOverlayShown());
    EXPECT_TRUE(FakeWebView::last()->html().contains(QStringLiteral("Host &lt;b&gt;unreachable&lt;/b&gt;")));
}

TEST_F(OAuthWebViewControllerTest, AProviderReachedByARedirectShowsWithItsHostNamed) {
    auto controller = make();
    controller->setStartURL(url("https://signin.example.test/auth"));
    controller->show();
    auto* web = FakeWebView::last();
    web->finish();
    EXPECT_EQ(controller->hostLine()->text(), QStringLiteral("signin.example.test"));
    EXPECT_TRUE(controller->hostLine()->isVisible());

    // A link the user clicks to the provider goes to the browser; the
    // service's redirect takes the sheet there.
    EXPECT_FALSE(web->navigate(url("https://idp.example.org/authorize"), WebView::NavigationType::LinkClicked));
    EXPECT_EQ(browser, QList<QUrl>{url("https://idp.example.org/authorize")});
    EXPECT_EQ(controller->hostLine()->text(), QStringLiteral("signin.example.test"));
    EXPECT_TRUE(web->navigate(url("https://idp.example.org/authorize?state=b"), WebView::NavigationType::Redirect));
    web->finish(QStringLiteral("Provider"));
    EXPECT_EQ(controller->hostLine()->text(), QStringLiteral("idp.example.org"));
    EXPECT_TRUE(web->navigate(url("https://idp.example.org/authorize"), WebView::NavigationType::FormSubmitted));
    EXPECT_TRUE(web->navigate(url("https://idp.example.org/forgot"), WebView::NavigationType::LinkClicked));
    EXPECT_FALSE(web->navigate(url("http://idp.example.org/plain"), WebView::NavigationType::Redirect));
    EXPECT_EQ(browser.size(), 1);

    // The sheet's own error text names no host, and nothing more goes to the provider's host.
    web->fail(QStringLiteral("Host unreachable"), false);
    EXPECT_TRUE(controller->hostLine()->text().isEmpty());
    EXPECT_FALSE(web->navigate(url("https://idp.example.org/forgot"), WebView::NavigationType::Other));
}

TEST_F(OAuthWebViewControllerTest, ACallbackFromTheProvidersPageIsStillCaughtAndNeverLoaded) {
    auto controller = make();
    controller->setStartURL(url("https://signin.example.test/auth"));
    controller->appear();
    auto* web = FakeWebView::last();
    ASSERT_TRUE(web->navigate(url("https://idp.example.org/authorize"), WebView::NavigationType::Redirect));
    web->finish();
    for (const auto type : {WebView::NavigationType::LinkClicked, WebView::NavigationType::FormSubmitted,
                            WebView::NavigationType::Other}) {
        EXPECT_FALSE(web->navigate(url("b2bvolix://cb.example.test/callback?state=x&code=c"), type));
    }
    EXPECT_EQ(intercepted.size(), 3);
    EXPECT_TRUE(browser.isEmpty());
    EXPECT_EQ(web->url(), url("https://idp.example.org/authorize"));
}

// The sign-in sheet (and a provider's sign-in in it) without a web view:
// no spinner waiting for a page that cannot come, but why, in words, in
// the page's place, and Cancel still closes the sheet.
TEST_F(OAuthWebViewControllerTest, WithoutAWebViewTheSheetSaysWhyInsteadOfSpinning) {
    for (const NoViewCase& c : NoViewCase::all()) {
        SCOPED_TRACE(c.name);
        c.install();
        cancels = 0;
        auto controller = make();
        controller->setStartURL(url("https://signin.example.test/auth"));
        controller->show();
        EXPECT_EQ(controller->webView(), nullptr);
        EXPECT_EQ(FakeWebView::made(), 0);
        EXPECT_FALSE(controller->isLoadingOverlayShown());
        ASSERT_NE(controller->noPageView(), nullptr);
        EXPECT_TRUE(controller->noPageView()->isVisible());
        EXPECT_EQ(controller->noPageView()->messageLabel()->text(), L10n::text(c.message));
        EXPECT_TRUE(controller->noPageView()->retryButton()->isHidden());
        controller->cancelButton()->click();
        EXPECT_EQ(cancels, 1);
    }
}

TEST_F(OAuthWebViewControllerTest, CancelCallsTheOwner) {
    auto controller = make();
    ASSERT_NE(controller->cancelButton(), nullptr);
    controller->cancelButton()->click();
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(make(false)->cancelButton(), nullptr);
}

} // namespace
