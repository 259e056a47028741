// Web pages through the real web engine on a virtual X server, served by
// the test HTTPS server: the engine starts only with the first page, an
// HTTP error reply that carries a page shows that page, and a page that
// cannot be reached shows the web window's own error view, whose Retry
// loads it once it can be. Screenshots of a web window with its page and
// of the error view go to <build>/screenshots.
#include <EngineWebView.h>
#include <L10n.h>
#include <Screenshot.h>
#include <TestCertificates.h>
#include <TestServer.h>
#include <WebPageErrorView.h>
#include <WebPageWindow.h>
#include <WaitUntil.h>

#include <QApplication>
#include <QPushButton>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace std::chrono_literals;

void settle() {
    waitUntil([] { return false; }, 1s);
}

ScriptedResponse htmlPage(int status, const QString& title, const QString& text) {
    ScriptedResponse response = ScriptedResponse::withStatus(
        status, QStringLiteral("<!doctype html><html><head><title>%1</title></head>"
                               "<body style=\"font-family:sans-serif;padding:24px\"><h1>%1</h1><p id=\"message\">%2</p>"
                               "</body></html>")
                    .arg(title, text)
                    .toUtf8());
    response.addHeader("Content-Type", "text/html; charset=utf-8");
    return response;
}

// What a view told about its loads.
struct Outcome {
    int finished = 0;
    QList<WebView::LoadError> failures;

    void listen(WebView* view) {
        QObject::connect(view, &WebView::loadFinished, view, [this] { ++finished; });
        QObject::connect(view, &WebView::loadFailed, view,
                         [this](const WebView::LoadError& error) { failures.append(error); });
    }
    bool ended() const { return finished > 0 || !failures.isEmpty(); }
};

class RealEngineWebPageJourney : public ::testing::Test {
protected:
    void SetUp() override { EngineWebView::install({TestCertificates::shared().caCertificate()}); }
    void TearDown() override {
        QApplication::processEvents();
        WebViewFactory::setMaker(nullptr);
    }

    TestServer server;
};

TEST_F(RealEngineWebPageJourney, TheEngineStartsWithTheFirstPageNotWithTheView) {
    EngineWebView view;
    view.setTrustedAuthorities({TestCertificates::shared().caCertificate()});
    view.resize(400, 300);
    view.show();
    QApplication::processEvents();
    EXPECT_EQ(view.findChild<QWebEngineView*>(), nullptr);
    EXPECT_EQ(view.page(), nullptr);

    server.route("GET", "/hello", htmlPage(200, QStringLiteral("Hello"), QStringLiteral("A page.")));
    Outcome outcome;
    outcome.listen(&view);
    view.load(server.url(QStringLiteral("/hello")));
    EXPECT_NE(view.findChild<QWebEngineView*>(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return outcome.ended(); }, 60s));
    EXPECT_EQ(outcome.finished, 1);
    EXPECT_EQ(view.title(), QStringLiteral("Hello"));
}

// A reply with an HTTP error status and a page of its own (a sign-in form
// answering a wrong password with 401) is that page, loaded; a reply with no
// page is a failure.
TEST_F(RealEngineWebPageJourney, AnHttpErrorReplyThatCarriesAPageShowsThatPage) {
    const struct {
        const char* name;
        int status;
        bool withPage;
        bool loads;
    } cases[] = {
        {"401 with the form", 401, true, true},
        {"404 with a page", 404, true, true},
        {"500 with a page", 500, true, true},
        {"404 without a page", 404, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = QStringLiteral("/reply/%1/%2").arg(c.status).arg(c.withPage);
        server.route("GET", path,
                     c.withPage ? htmlPage(c.status, QStringLiteral("Sign in"), QStringLiteral("Wrong password."))
                                : ScriptedResponse::withStatus(c.status));
        WebPageWindow window(QStringLiteral("Sign in"));
        window.resize(480, 360);
        window.present();
        window.load(server.url(path + QStringLiteral("?token=secret")));
        Outcome outcome;
        outcome.listen(window.webView());
        ASSERT_TRUE(waitUntil([&] { return outcome.ended(); }, 60s));
        EXPECT_EQ(outcome.finished == 1, c.loads);
        EXPECT_EQ(outcome.failures.isEmpty(), c.loads);
        EXPECT_EQ(window.isShowingError(), !c.loads);
        if (c.loads) {
            EXPECT_EQ(window.webView()->title(), QStringLiteral("Sign in"));
        }
    }
}

TEST_F(RealEngineWebPageJourney, AnUnreachablePageShowsTheErrorViewAndRetryLoadsItOnceItIsUp) {
    quint16 port = 0;
    {
        // A port that was just free: nothing listens on it now.
        TestServer gone;
        port = gone.port();
    }
    WebPageWindow window(QStringLiteral("Frequently Asked Questions"));
    window.resize(720, 540);
    window.present();
    const QUrl page(QStringLiteral("https://127.0.0.1:%1/mac-faq?mode=light").arg(port));
    window.load(page);
    Outcome outcome;
    outcome.listen(window.webView());
    ASSERT_TRUE(waitUntil([&] { return outcome.ended(); }, 60s));
    ASSERT_EQ(outcome.failures.size(), 1);
    EXPECT_TRUE(window.isShowingError());
    EXPECT_TRUE(window.errorView()->isVisible());
    EXPECT_EQ(window.errorView()->retryButton()->accessibleName(), L10n::text("webpage.error.retry"));
    settle();
    EXPECT_FALSE(Screenshot::save(window, QStringLiteral("web-window-error-xvfb")).isEmpty());

    TestServer up(port);
    ASSERT_TRUE(up.isListening());
    up.route("GET", "/mac-faq",
             htmlPage(200, QStringLiteral("Frequently Asked Questions"),
                      QStringLiteral("How do I connect? Pick a location and press Connect.")));
    window.errorView()->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return outcome.finished == 1; }, 60s));
    EXPECT_FALSE(window.isShowingError());
    EXPECT_EQ(window.webView()->title(), QStringLiteral("Frequently Asked Questions"));
    settle();
    EXPECT_FALSE(Screenshot::save(window, QStringLiteral("web-window-faq-xvfb")).isEmpty());
}

} // namespace
