// Web pages through the real web engine on a virtual X server, served by
// the test HTTPS server: the engine starts only with the first page, an
// HTTP error reply that carries a page shows that page, and a page that
// cannot be reached shows the web window's own error view, whose Retry
// loads it once it can be. A page opens the user's browser only at the
// user's own click: a script's navigation, a link clicked from script and a
// window opened without a click open nothing; a press on a link opens one.
// The add-on sheet shows the same error view for a page it cannot load.
// Screenshots of a web window with its page and of the error view go to
// <build>/screenshots.
#include <AddonDialog.h>
#include <EngineWebView.h>
#include <L10n.h>
#include <Screenshot.h>
#include <TestCertificates.h>
#include <TestServer.h>
#include <WebHostPolicy.h>
#include <WebPageErrorView.h>
#include <WebPageWindow.h>
#include <WaitUntil.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <algorithm>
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

// The web view's log, kept while a test listens.
QStringList& webViewLog() {
    static QStringList lines;
    return lines;
}

QtMessageHandler& passedOn() {
    static QtMessageHandler handler = nullptr;
    return handler;
}

void keepWebViewLog(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (context.category && QLatin1String(context.category) == QLatin1String("harborline.webview"))
        webViewLog().append(message);
    if (passedOn())
        passedOn()(type, context, message);
}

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

    // The add-on sheet, on the same page, shows the same error view.
    QWidget profile;
    profile.resize(480, 560);
    profile.show();
    AddonDialog* addon = AddonDialog::beginSheet(
        page, &profile, WebHostPolicy({QStringLiteral("127.0.0.1:%1").arg(port)}), nullptr,
        [](const QUrl&, std::function<void()> done) { done(); });
    ASSERT_NE(addon, nullptr);
    ASSERT_TRUE(waitUntil([addon] { return addon->isShowingError(); }, 60s));
    EXPECT_TRUE(addon->errorView()->isVisible());
    EXPECT_FALSE(addon->loading());
    settle();
    EXPECT_FALSE(Screenshot::save(*addon->window(), QStringLiteral("addon-sheet-error-xvfb")).isEmpty());

    TestServer up(port);
    ASSERT_TRUE(up.isListening());
    up.route("GET", "/mac-faq",
             htmlPage(200, QStringLiteral("Frequently Asked Questions"),
                      QStringLiteral("How do I connect? Pick a location and press Connect.")));
    window.errorView()->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return outcome.finished == 1; }, 60s));
    EXPECT_FALSE(window.isShowingError());
    EXPECT_EQ(window.webView()->title(), QStringLiteral("Frequently Asked Questions"));
    addon->errorView()->retryButton()->click();
    EXPECT_FALSE(addon->isShowingError());
    ASSERT_TRUE(waitUntil([addon] { return !addon->loading(); }, 60s));
    EXPECT_FALSE(addon->isShowingError());
    EXPECT_EQ(addon->webview()->title(), QStringLiteral("Frequently Asked Questions"));
    settle();
    EXPECT_FALSE(Screenshot::save(window, QStringLiteral("web-window-faq-xvfb")).isEmpty());
}

// A page of the test server whose script, once loaded, does `action`.
ScriptedResponse scriptedPage(const QString& body, const QString& script) {
    ScriptedResponse response = ScriptedResponse::withStatus(
        200, QStringLiteral("<!doctype html><html><head><title>Page</title></head>"
                            "<body style=\"margin:0\">%1<script>window.addEventListener('load', function () {"
                            " setTimeout(function () { %2 }, 0); });</script></body></html>")
                 .arg(body, script)
                 .toUtf8());
    response.addHeader("Content-Type", "text/html; charset=utf-8");
    return response;
}

// What the view's policy heard and what it handed to the browser.
struct Decisions {
    QList<WebView::Navigation> heard;
    QList<QUrl> opened;

    bool heardOf(const QString& path) const {
        return std::any_of(heard.begin(), heard.end(),
                           [&path](const WebView::Navigation& n) { return n.url.path() == path; });
    }
};

TEST_F(RealEngineWebPageJourney, APageOpensTheBrowserOnlyAtTheUsersClick) {
    const QString elsewhere = QStringLiteral("https://elsewhere.example.test");
    const QString bigLink = QStringLiteral("<a id=\"link\" href=\"%1\" %2 style=\"display:block;width:400px;"
                                           "height:300px;background:#ccd\">A link</a>");
    server.route("GET", "/script-sets-address",
                 scriptedPage({}, QStringLiteral("location.href = '%1/set-address';").arg(elsewhere)));
    server.route("GET", "/script-clicks-link",
                 scriptedPage(bigLink.arg(elsewhere + QStringLiteral("/script-click"), QString()),
                              QStringLiteral("document.getElementById('link').click();")));
    server.route("GET", "/script-opens-window",
                 scriptedPage({}, QStringLiteral("window.open('%1/window'); location.href = '%1/after-window';")
                                      .arg(elsewhere)));
    // The user's click; the page then tries a second navigation on the same press.
    server.route("GET", "/user-clicks-link",
                 scriptedPage(bigLink.arg(elsewhere + QStringLiteral("/clicked"),
                                          QStringLiteral("onclick=\"setTimeout(function () { location.href = '%1/again'; }, 50)\"")
                                              .arg(elsewhere)),
                              QStringLiteral("document.title = 'Ready';")));
    server.route("GET", "/user-clicks-window-link",
                 scriptedPage(bigLink.arg(elsewhere + QStringLiteral("/new-window"), QStringLiteral("target=\"_blank\"")),
                              QStringLiteral("document.title = 'Ready';")));

    const struct {
        const char* name;
        const char* path;
        // What the page did last, once the policy heard it (or the log told it).
        const char* lastHeard;
        const char* lastLogged;
        bool userClicks;
        QStringList opened;
    } cases[] = {
        {"a script sets the address", "/script-sets-address", "/set-address", nullptr, false, {}},
        {"a script clicks a link", "/script-clicks-link", "/script-click", nullptr, false, {}},
        {"a script opens a window", "/script-opens-window", "/after-window",
         "refused a window a page opened without the user's click", false, {}},
        {"the user clicks a link, the page tries again on the same press", "/user-clicks-link", "/again", nullptr,
         true, {QStringLiteral("/clicked")}},
        {"the user clicks a link to a new window", "/user-clicks-window-link", nullptr, nullptr, true,
         {QStringLiteral("/new-window")}},
    };
    passedOn() = qInstallMessageHandler(keepWebViewLog);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        webViewLog().clear();
        Decisions decisions;
        const WebHostPolicy hosts({server.url(QStringLiteral("/")).authority()},
                                  [&decisions](const QUrl& url) { decisions.opened.append(url); });
        EngineWebView view;
        view.setTrustedAuthorities({TestCertificates::shared().caCertificate()});
        view.setNavigationPolicy([&decisions, &hosts](const WebView::Navigation& navigation) {
            decisions.heard.append(navigation);
            return hosts.decide(navigation);
        });
        view.resize(420, 320);
        view.show();
        Outcome outcome;
        outcome.listen(&view);
        view.load(server.url(QString::fromLatin1(c.path)));
        ASSERT_TRUE(waitUntil([&] { return outcome.ended(); }, 60s));
        ASSERT_EQ(outcome.finished, 1);
        if (c.userClicks) {
            ASSERT_TRUE(waitUntil([&] { return view.title() == QLatin1String("Ready"); }, 30s));
            QWidget* surface = view.findChild<QWebEngineView*>()->focusProxy();
            ASSERT_NE(surface, nullptr);
            QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(60, 60));
            ASSERT_TRUE(waitUntil([&] { return !decisions.opened.isEmpty(); }, 30s));
        }
        if (c.lastHeard) {
            ASSERT_TRUE(waitUntil([&] { return decisions.heardOf(QString::fromLatin1(c.lastHeard)); }, 30s));
        }
        if (c.lastLogged) {
            ASSERT_TRUE(waitUntil(
                [&] { return webViewLog().join(QLatin1Char('\n')).contains(QLatin1String(c.lastLogged)); }, 30s));
        }
        QStringList opened;
        for (const QUrl& url : decisions.opened)
            opened.append(url.path());
        EXPECT_EQ(opened, c.opened);
        // Nothing the page did took it off its own page.
        EXPECT_EQ(view.url().path(), QString::fromLatin1(c.path));
    }
    qInstallMessageHandler(passedOn());
}

} // namespace
