#include <FAQViewController.h>
#include <AlertAddresses.h>
#include <FakeWebView.h>
#include <LiveChatViewController.h>
#include <ManualClock.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QUrlQuery>
#include <WebPageWindow.h>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

class FaqWebViewTest : public ::testing::Test {
protected:
    void SetUp() override { FakeWebView::install(); }
    void TearDown() override { WebViewFactory::setMaker(nullptr); }

    FaqWebView::Options options() {
        FaqWebView::Options o;
        o.accountSiteAuthority = QStringLiteral("account.example.test");
        o.isDark = [this] { return dark; };
        o.openUrl = [this](const QUrl& url) { browser.append(url); };
        o.hosts = WebHostPolicy({QStringLiteral("account.example.test")});
        o.clock = &clock;
        return o;
    }

    bool dark = false;
    QList<QUrl> browser;
    ManualClock clock;
};

TEST_F(FaqWebViewTest, LoadsTheVariantOfTheAppearanceAndReloadsWhenItChanges) {
    FaqWebView view(options());
    EXPECT_EQ(view.webView(), nullptr);
    view.loadFAQPage();
    auto* web = FakeWebView::last();
    ASSERT_NE(web, nullptr);
    // In a window of its own, never inside the screen that opened it.
    EXPECT_TRUE(view.pageWindow()->isVisible());
    EXPECT_EQ(web->window(), view.pageWindow());
    EXPECT_NE(web->window(), view.window());
    ASSERT_EQ(web->loads().size(), 1);
    EXPECT_EQ(web->loads().front().path(), QStringLiteral("/mac-faq"));
    EXPECT_EQ(QUrlQuery(web->loads().front()).queryItemValue(QStringLiteral("mode")), QStringLiteral("light"));
    EXPECT_EQ(QUrlQuery(web->loads().front()).queryItemValue(QStringLiteral("platform")), QStringLiteral("mac"));
    dark = true;
    QEvent change(QEvent::PaletteChange);
    QCoreApplication::sendEvent(&view, &change);
    ASSERT_EQ(web->loads().size(), 2);
    EXPECT_EQ(QUrlQuery(web->loads().back()).queryItemValue(QStringLiteral("mode")), QStringLiteral("dark"));
    EXPECT_TRUE(web->isDark());

    // A closed window has no page: a change of appearance loads nothing and
    // does not bring the window back; opening it again loads the variant
    // of the day.
    view.pageWindow()->close();
    EXPECT_EQ(view.webView(), nullptr);
    dark = false;
    QCoreApplication::sendEvent(&view, &change);
    EXPECT_EQ(view.webView(), nullptr);
    EXPECT_EQ(FakeWebView::made(), 1);
    EXPECT_FALSE(view.pageWindow()->isVisible());
    view.openButton()->click();
    ASSERT_EQ(FakeWebView::made(), 2);
    ASSERT_EQ(FakeWebView::last()->loads().size(), 1);
    EXPECT_EQ(QUrlQuery(FakeWebView::last()->loads().back()).queryItemValue(QStringLiteral("mode")),
              QStringLiteral("light"));
    EXPECT_TRUE(view.pageWindow()->isVisible());
}

TEST_F(FaqWebViewTest, ClickedLinksGoToTheBrowserAndRedirectsStayOnTheSite) {
    FaqWebView view(options());
    view.loadFAQPage();
    auto* web = FakeWebView::last();
    EXPECT_FALSE(web->navigate(QUrl(QStringLiteral("https://account.example.test/other")),
                               WebView::NavigationType::LinkClicked));
    EXPECT_EQ(browser, QList<QUrl>{QUrl(QStringLiteral("https://account.example.test/other"))});
    EXPECT_TRUE(web->navigate(QUrl(QStringLiteral("https://account.example.test/mac-faq/2")),
                              WebView::NavigationType::Redirect));
    EXPECT_FALSE(web->navigate(QUrl(QStringLiteral("https://tracker.example.org/")), WebView::NavigationType::Redirect));
}

TEST_F(FaqWebViewTest, ReloadsEveryHourOnlyWhileItsWindowShows) {
    FaqWebView view(options());
    view.loadFAQPage();
    auto* web = FakeWebView::last();
    view.pageWindow()->hide();
    clock.advance(2h);
    EXPECT_EQ(web->reloads(), 0);
    view.openButton()->click();
    clock.advance(3600s);
    EXPECT_EQ(web->reloads(), 1);
    clock.advance(3600s);
    EXPECT_EQ(web->reloads(), 2);
    const int reloads = web->reloads();
    view.pageWindow()->close();
    clock.advance(5h);
    EXPECT_EQ(reloads, 2);
    EXPECT_EQ(view.webView(), nullptr);
    EXPECT_EQ(FakeWebView::made(), 1);
}

TEST_F(FaqWebViewTest, TheFaqScreenOpensThePageWhenItFirstAppearsAndReportsEachAppearance) {
    int views = 0;
    FAQViewController screen(options(), [&views] {
        ++views;
        return EventTracker::makeDefault();
    });
    EXPECT_EQ(screen.webView()->webView(), nullptr);
    screen.show();
    EXPECT_EQ(views, 1);
    ASSERT_NE(screen.webView()->webView(), nullptr);
    EXPECT_EQ(FakeWebView::last()->loads().size(), 1);
    screen.hide();
    screen.show();
    EXPECT_EQ(views, 2);
    EXPECT_EQ(FakeWebView::last()->loads().size(), 1);
}

TEST(LiveChat, OpensTheWebsiteHomeWithTheAppsQueryItems) {
    QList<QUrl> opened;
    LiveChatViewController screen([&opened](const QUrl& url) { opened.append(url); });
    screen.button()->click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.front().host(), QUrl(AlertAddresses::websiteHome()).host());
    EXPECT_EQ(QUrlQuery(opened.front()).queryItemValue(QStringLiteral("platform")), QStringLiteral("mac"));
}

} // namespace
