// Web pages through the real web engine on a virtual X server, served by
// the test HTTPS server: the engine starts only with the first page, an
// HTTP error reply that carries a page shows that page, and a page that
// cannot be reached shows the web window's own error view, whose Retry
// loads it once it can be. A page opens the user's browser only at the
// user's own click or Return: a script's navigation, a link clicked from
// script, a window opened without a click or 2 s after one, and keys typed or
// held in a field open nothing; a click on a link, a window opened at a
// click and Return on a link open one each, and one click opens at most one,
// and only from the page it was made on: not from the next page of a move
// the page had under way, nor from the page its form went to. The user's
// clicks come as the window system's, the pointer moved onto the page
// first, and each case first checks that the page saw the user's press or
// key: one whose input never reached the page proves nothing. A click or
// Return that answers the engine's own dialog over a page, or closes its
// context menu, opens nothing.
// The add-on sheet shows the same error view for a page it cannot load.
// Screenshots of a web window with its page and of the error view go to
// <build>/screenshots.
#include <AddonDialog.h>
#include <EngineWebView.h>
#include <L10n.h>
#include <ManualClock.h>
#include <PaintedContrast.h>
#include <Screenshot.h>
#include <TestCertificates.h>
#include <TestServer.h>
#include <WebHostPolicy.h>
#include <WebPageErrorView.h>
#include <WebPageWindow.h>
#include <WaitUntil.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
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

// A page of the test server whose script, once loaded, does `action`. The
// page notes the pointer's first move over it ("mousemove") and each mouse
// button and key the user pressed on it (as "mousedown 0" for the left
// button, "keydown Enter"), before any handler of its own.
ScriptedResponse scriptedPage(const QString& body, const QString& script) {
    ScriptedResponse response = ScriptedResponse::withStatus(
        200, QStringLiteral("<!doctype html><html><head><title>Page</title><script>var userInput = [];"
                            " document.addEventListener('mousemove', function () {"
                            " if (userInput.indexOf('mousemove') < 0) userInput.push('mousemove'); }, true);"
                            " document.addEventListener('mousedown', function (event) {"
                            " userInput.push('mousedown ' + event.button); }, true);"
                            " document.addEventListener('keydown', function (event) {"
                            " userInput.push('keydown ' + event.key); }, true);</script></head>"
                            "<body style=\"margin:0\">%1<script>window.addEventListener('load', function () {"
                            " setTimeout(function () { %2 }, 0); });</script></body></html>")
                 .arg(body, script)
                 .toUtf8());
    response.addHeader("Content-Type", "text/html; charset=utf-8");
    return response;
}

// Waits until the page noted `input` of the user's (see scriptedPage()).
bool pageSaw(EngineWebView& view, const QString& input, std::chrono::milliseconds timeout = 10s) {
    auto seen = std::make_shared<QStringList>();
    auto asking = std::make_shared<bool>(false);
    return waitUntil(
        [&view, &input, seen, asking] {
            if (seen->contains(input))
                return true;
            if (!*asking && view.page()) {
                *asking = true;
                view.page()->runJavaScript(QStringLiteral("typeof userInput == 'undefined' ? '' : userInput.join(',')"),
                                           [seen, asking](const QVariant& value) {
                                               *seen = value.toString().split(QLatin1Char(','));
                                               *asking = false;
                                           });
            }
            return false;
        },
        timeout);
}

// A hand's click on `target` at `at`: it comes as the window system's to the
// window under it, the pointer moved there first.
void handClick(QWidget* target, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QWidget* top = target->window();
    QWindow* window = top->windowHandle();
    const QPoint inWindow = target->mapTo(top, at);
    QTest::mouseMove(window, inWindow);
    QTest::mouseClick(window, button, {}, inWindow);
}

// A hand's click on the page at `at`: the pointer goes onto the page first
// and stays until the page saw it there (a page that has just shown drops
// input for a moment), then the click. False, with nothing pressed, if the
// page never saw the pointer.
[[nodiscard]] bool pageClick(EngineWebView& view, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QWidget* surface = view.findChild<QWebEngineView*>()->focusProxy();
    QWidget* top = surface->window();
    const QPoint inWindow = surface->mapTo(top, at);
    QElapsedTimer waited;
    waited.start();
    bool seen = false;
    // Moves of a pixel to and fro: each is a move the page can see.
    for (int step = 0; !seen && waited.elapsed() < 10000; ++step) {
        QTest::mouseMove(top->windowHandle(), inWindow + QPoint(step % 2, 0));
        seen = pageSaw(view, QStringLiteral("mousemove"), 200ms);
    }
    if (seen)
        handClick(surface, at, button);
    return seen;
}

// What the view's policy heard and what it handed to the browser.
struct Decisions {
    QList<WebView::Navigation> heard;
    QList<QUrl> opened;

    bool heardOf(const QString& path) const {
        return std::any_of(heard.begin(), heard.end(),
                           [&path](const WebView::Navigation& n) { return n.url.path() == path; });
    }
    QStringList openedPaths() const {
        QStringList paths;
        for (const QUrl& url : opened)
            paths.append(url.path());
        return paths;
    }
};

// A shown web view on a clock of the test's own, whose policy keeps the test
// server's host and notes its decisions.
struct PolicedView {
    explicit PolicedView(const TestServer& server)
        : hosts({server.url(QStringLiteral("/")).authority()},
                [this](const QUrl& url) { decisions.opened.append(url); }),
          view({}, nullptr, clock) {
        view.setTrustedAuthorities({TestCertificates::shared().caCertificate()});
        view.setNavigationPolicy([this](const WebView::Navigation& navigation) {
            decisions.heard.append(navigation);
            return hosts.decide(navigation);
        });
        view.resize(420, 320);
        view.show();
    }
    PolicedView(const PolicedView&) = delete;
    PolicedView& operator=(const PolicedView&) = delete;

    Decisions decisions;
    ManualClock clock;
    WebHostPolicy hosts;
    EngineWebView view;
};

// Keeps the web view's log while it lives.
class WebViewLogListener {
public:
    WebViewLogListener() { passedOn() = qInstallMessageHandler(keepWebViewLog); }
    ~WebViewLogListener() { qInstallMessageHandler(passedOn()); }
    WebViewLogListener(const WebViewLogListener&) = delete;
    WebViewLogListener& operator=(const WebViewLogListener&) = delete;

    static int linesWith(const QString& text) {
        return int(std::count_if(webViewLog().begin(), webViewLog().end(),
                                 [&text](const QString& line) { return line.contains(text); }));
    }
};

// What the user does on a page once it is ready.
enum class Hand {
    Nothing,
    // A click on the page's top left.
    Click,
    // A click, then 2 s on the view's clock before the page acts.
    ClickThenTwoSeconds,
    // Tab to the page's field, then one letter typed into it.
    TypeLetter,
    // Tab to the field, then a key held down in it: its press, then its
    // repeats, each once the page went for an address at the one before.
    HoldLetter,
    HoldReturn,
    // Tab to the page's link, then Return on it.
    TabThenReturn,
};

// The titles the page shows as the user's Tabs reach its stops, up to the
// one the hand's keys go to.
QStringList tabStops(Hand hand) {
    switch (hand) {
    case Hand::TypeLetter:
    case Hand::HoldLetter:
    case Hand::HoldReturn:
        return {QStringLiteral("skip"), QStringLiteral("field")};
    case Hand::TabThenReturn:
        return {QStringLiteral("link")};
    default:
        return {};
    }
}

TEST_F(RealEngineWebPageJourney, APageOpensTheBrowserOnlyAtTheUsersClick) {
    const QString elsewhere = QStringLiteral("https://elsewhere.example.test");
    const QString bigLink = QStringLiteral("<a id=\"link\" href=\"%1\" %2 style=\"display:block;width:400px;"
                                           "height:300px;background:#ccd\">A link</a>");
    const QString bigButton = QStringLiteral("<div onclick=\"%1\" style=\"width:400px;height:300px;"
                                             "background:#dcc\">A button</div>");
    // A field that goes for a foreign address at each key pressed in it (but
    // Tab). It is the page's second stop for Tab: the first Tab into the view
    // reaches a link but passes over a field. Each stop names itself in the
    // title when it gets the focus.
    const QString keyField =
        QStringLiteral("<a id=\"skip\" href=\"#\" onfocus=\"document.title = this.id;\">Skip</a>"
                       "<input id=\"field\" onfocus=\"document.title = this.id;\"><script>var keys = 0;"
                       " document.getElementById('field').addEventListener('keydown', function (event) {"
                       " if (event.key != 'Tab') { keys += 1; location.href = '%1/key/' + keys; } });</script>")
            .arg(elsewhere);
    const QString ready = QStringLiteral("document.title = 'Ready';");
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
                              ready));
    // The user's click on a link whose handler first moves within the page.
    server.route("GET", "/user-clicks-link-that-pushes",
                 scriptedPage(bigLink.arg(elsewhere + QStringLiteral("/after-push"),
                                          QStringLiteral("onclick=\"history.pushState({}, '', '?pushed')\"")),
                              ready));
    server.route("GET", "/user-clicks-link-that-moves-to-a-fragment",
                 scriptedPage(bigLink.arg(elsewhere + QStringLiteral("/after-fragment"),
                                          QStringLiteral("onclick=\"location.hash = 'part'\"")),
                              ready));
    server.route("GET", "/user-clicks-window-link",
                 scriptedPage(bigLink.arg(elsewhere + QStringLiteral("/new-window"), QStringLiteral("target=\"_blank\"")),
                              ready));
    server.route("GET", "/click-opens-window",
                 scriptedPage(bigButton.arg(QStringLiteral("window.open('%1/in-handler');").arg(elsewhere)), ready));
    server.route("GET", "/click-opens-window-and-sets-address",
                 scriptedPage(bigButton.arg(QStringLiteral("window.open('%1/window-a'); location.href = '%1/address-b';")
                                                .arg(elsewhere)),
                              ready));
    server.route("GET", "/click-opens-window-later",
                 scriptedPage(bigButton.arg(QStringLiteral("setTimeout(function () { window.open('%1/late-window'); }, 100);")
                                                .arg(elsewhere)),
                              ready));
    server.route("GET", "/key-field", scriptedPage(keyField, ready));
    server.route("GET", "/tab-to-link",
                 scriptedPage(QStringLiteral("<a id=\"link\" href=\"%1/tabbed\" onfocus=\"document.title = this.id;\">"
                                             "A link</a>")
                                  .arg(elsewhere),
                              ready));

    const struct {
        const char* name;
        const char* path;
        Hand hand;
        // Addresses the page goes for, awaited at the policy.
        QStringList heard;
        // Windows the page asks for, awaited at the policy or as refused in the log.
        QStringList windows;
        // How many of which addresses the browser opens.
        int opens;
        QStringList mayOpen;
    } cases[] = {
        {"a script sets the address", "/script-sets-address", Hand::Nothing, {QStringLiteral("/set-address")}, {}, 0,
         {}},
        {"a script clicks a link", "/script-clicks-link", Hand::Nothing, {QStringLiteral("/script-click")}, {}, 0, {}},
        {"a script opens a window", "/script-opens-window", Hand::Nothing, {QStringLiteral("/after-window")},
         {QStringLiteral("/window")}, 0, {}},
        {"the user clicks a link, the page tries again on the same press", "/user-clicks-link", Hand::Click,
         {QStringLiteral("/clicked"), QStringLiteral("/again")}, {}, 1, {QStringLiteral("/clicked")}},
        // A move within the page is no other document: the click's licence holds.
        {"the user clicks a link whose handler pushes a history entry", "/user-clicks-link-that-pushes", Hand::Click,
         {QStringLiteral("/after-push")}, {}, 1, {QStringLiteral("/after-push")}},
        {"the user clicks a link whose handler moves to a fragment", "/user-clicks-link-that-moves-to-a-fragment",
         Hand::Click, {QStringLiteral("/after-fragment")}, {}, 1, {QStringLiteral("/after-fragment")}},
        {"the user clicks a link to a new window", "/user-clicks-window-link", Hand::Click, {},
         {QStringLiteral("/new-window")}, 1, {QStringLiteral("/new-window")}},
        {"the user's click opens a window", "/click-opens-window", Hand::Click, {}, {QStringLiteral("/in-handler")}, 1,
         {QStringLiteral("/in-handler")}},
        {"the user's click opens a window and sets the address", "/click-opens-window-and-sets-address", Hand::Click,
         {QStringLiteral("/address-b")}, {QStringLiteral("/window-a")}, 1,
         {QStringLiteral("/window-a"), QStringLiteral("/address-b")}},
        {"a window opened 2 s after the user's click", "/click-opens-window-later", Hand::ClickThenTwoSeconds, {},
         {QStringLiteral("/late-window")}, 0, {}},
        {"a letter typed into a field", "/key-field", Hand::TypeLetter, {QStringLiteral("/key/1")}, {}, 0, {}},
        {"a letter held down in a field", "/key-field", Hand::HoldLetter,
         {QStringLiteral("/key/1"), QStringLiteral("/key/2"), QStringLiteral("/key/3")}, {}, 0, {}},
        // The page's own handler may use the Return the user pressed, once.
        {"Return held down in a field", "/key-field", Hand::HoldReturn,
         {QStringLiteral("/key/1"), QStringLiteral("/key/2"), QStringLiteral("/key/3")}, {}, 1,
         {QStringLiteral("/key/1")}},
        {"Return on a link reached with Tab", "/tab-to-link", Hand::TabThenReturn, {QStringLiteral("/tabbed")}, {}, 1,
         {QStringLiteral("/tabbed")}},
    };
    const WebViewLogListener log;
    const QString refusedWindow = QStringLiteral("refused a window a page opened without the user's click");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        webViewLog().clear();
        PolicedView policed(server);
        EngineWebView& view = policed.view;
        const Decisions& decisions = policed.decisions;
        Outcome outcome;
        outcome.listen(&view);
        view.load(server.url(QString::fromLatin1(c.path)));
        ASSERT_TRUE(waitUntil([&] { return outcome.ended(); }, 60s));
        ASSERT_EQ(outcome.finished, 1);
        QWidget* surface = view.findChild<QWebEngineView*>()->focusProxy();
        ASSERT_NE(surface, nullptr);
        if (c.hand != Hand::Nothing) {
            ASSERT_TRUE(waitUntil([&] { return view.title() == QLatin1String("Ready"); }, 30s));
        }
        // Keys come as the window system's to the active window; the page
        // gets them once the user reached its field or link with Tab.
        QWindow* window = view.windowHandle();
        const QStringList stops = tabStops(c.hand);
        if (!stops.isEmpty()) {
            view.activateWindow();
            ASSERT_TRUE(waitUntil([&] { return view.isActiveWindow(); }, 10s));
        }
        for (const QString& stop : stops) {
            QTest::keyClick(window, Qt::Key_Tab);
            ASSERT_TRUE(waitUntil([&] { return view.title() == stop; }, 30s)) << stop.toStdString();
        }
        switch (c.hand) {
        case Hand::Nothing:
            break;
        case Hand::Click:
        case Hand::ClickThenTwoSeconds:
            ASSERT_TRUE(pageClick(view, QPoint(60, 60)))
                << "the pointer never reached the page: this case proves nothing";
            if (c.hand == Hand::ClickThenTwoSeconds)
                policed.clock.advance(2s);
            ASSERT_TRUE(pageSaw(view, QStringLiteral("mousedown 0")))
                << "the click never reached the page: this case proves nothing";
            break;
        case Hand::TypeLetter:
            QTest::keyClick(window, Qt::Key_A);
            ASSERT_TRUE(pageSaw(view, QStringLiteral("keydown a")))
                << "the key never reached the page: this case proves nothing";
            break;
        case Hand::HoldLetter:
        case Hand::HoldReturn: {
            const Qt::Key key = c.hand == Hand::HoldLetter ? Qt::Key_A : Qt::Key_Return;
            const QString text = c.hand == Hand::HoldLetter ? QStringLiteral("a") : QStringLiteral("\r");
            for (int press = 1; press <= 3; ++press) {
                QTest::simulateEvent(window, true, key, Qt::NoModifier, text, press > 1);
                ASSERT_TRUE(waitUntil([&] { return decisions.heardOf(QStringLiteral("/key/%1").arg(press)); }, 30s))
                    << "press " << press << " of the key never reached the page: this case proves nothing";
            }
            QTest::simulateEvent(window, false, key, Qt::NoModifier, text, false);
            break;
        }
        case Hand::TabThenReturn:
            QTest::keyClick(window, Qt::Key_Return);
            ASSERT_TRUE(pageSaw(view, QStringLiteral("keydown Enter")))
                << "Return never reached the page: this case proves nothing";
            break;
        }
        // Every address and window the page went for was decided.
        ASSERT_TRUE(waitUntil(
            [&] {
                const bool heard = std::all_of(c.heard.begin(), c.heard.end(),
                                               [&](const QString& path) { return decisions.heardOf(path); });
                const auto undecided = std::count_if(c.windows.begin(), c.windows.end(),
                                                     [&](const QString& path) { return !decisions.heardOf(path); });
                return heard && WebViewLogListener::linesWith(refusedWindow) >= undecided;
            },
            30s));
        const QStringList opened = decisions.openedPaths();
        EXPECT_EQ(opened.size(), c.opens) << opened.join(QLatin1Char(' ')).toStdString();
        for (const QString& path : opened)
            EXPECT_TRUE(c.mayOpen.contains(path)) << path.toStdString();
        // Nothing the page did took it off its own page.
        EXPECT_EQ(view.url().path(), QString::fromLatin1(c.path));
    }
}

int requestsFor(const TestServer& server, const QString& path) {
    const QList<RecordedRequest> requests = server.requests();
    return int(std::count_if(requests.begin(), requests.end(),
                             [&path](const RecordedRequest& request) { return request.path == path; }));
}

// How a page moves on to its next page while the user's click is on it.
enum class Move {
    // The page sets its address; the user clicks on it while the server
    // holds the next page.
    AddressThenClick,
    // The user's click sends the page's form.
    ClickSendsForm,
};

// A press licenses only on the document it was made on: the next page of a
// page whose own move was under way at the user's click, or whose form the
// click sent, cannot use that click to open the browser, though it is on a
// host the view keeps and goes for the foreign address at once, at its load.
TEST_F(RealEngineWebPageJourney, AClickOnAPageLicensesNothingOnItsNextPage) {
    const QString elsewhere = QStringLiteral("https://elsewhere.example.test");
    const QString block = QStringLiteral("<div style=\"width:400px;height:300px;background:#cdc\">A page</div>");
    const QString ready = QStringLiteral("document.title = 'Ready';");
    const ScriptedResponse leaves = scriptedPage({}, QStringLiteral("location.href = '%1/left';").arg(elsewhere));
    server.route("GET", "/moves", scriptedPage(block, ready));
    server.route("GET", "/next", leaves);
    // The page first, then its next document at the same address.
    auto served = std::make_shared<std::atomic<int>>(0);
    server.route("GET", "/moves-in-place", [served, block, ready, leaves](const RecordedRequest&) {
        return ++*served == 1 ? scriptedPage(block, ready) : leaves;
    });
    server.route("GET", "/sends-form",
                 scriptedPage(QStringLiteral("<form method=\"post\" action=\"/sent\"><button style=\"width:400px;"
                                             "height:300px\">Send</button></form>"),
                              ready));
    server.route("POST", "/sent", leaves);

    const struct {
        const char* name;
        const char* path;
        Move move;
        const char* next;
    } cases[] = {
        {"a click while the page moves to its next page", "/moves", Move::AddressThenClick, "/next"},
        {"a click while the page moves to a new page at its own address", "/moves-in-place",
         Move::AddressThenClick, "/moves-in-place"},
        {"a click that sends the page's form", "/sends-form", Move::ClickSendsForm, "/sent"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString next = QString::fromLatin1(c.next);
        // Its clock is never advanced: the click is always within its time.
        PolicedView policed(server);
        EngineWebView& view = policed.view;
        view.load(server.url(QString::fromLatin1(c.path)));
        ASSERT_TRUE(waitUntil([&] { return view.title() == QLatin1String("Ready"); }, 60s));
        QWidget* surface = view.findChild<QWebEngineView*>()->focusProxy();
        ASSERT_NE(surface, nullptr);

        const int asked = requestsFor(server, next);
        server.hold(next, 30s);
        const auto nextAsked = [&] { return requestsFor(server, next) > asked; };
        if (c.move == Move::AddressThenClick) {
            view.runJavaScript(QStringLiteral("location.replace('%1');").arg(server.url(next).toString()));
            ASSERT_TRUE(waitUntil(nextAsked, 30s));
            ASSERT_TRUE(pageClick(view, QPoint(60, 60)))
                << "the pointer never reached the page: this case proves nothing";
        } else {
            ASSERT_TRUE(pageClick(view, QPoint(60, 60)))
                << "the pointer never reached the page: this case proves nothing";
            ASSERT_TRUE(waitUntil(nextAsked, 30s));
        }
        // The page is still the one clicked on: its next one is held.
        ASSERT_TRUE(pageSaw(view, QStringLiteral("mousedown 0")))
            << "the click never reached the page: this case proves nothing";
        server.release(next);

        ASSERT_TRUE(waitUntil([&] { return policed.decisions.heardOf(QStringLiteral("/left")); }, 30s));
        const QStringList opened = policed.decisions.openedPaths();
        EXPECT_EQ(opened.size(), 0) << opened.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(view.url().path(), next);
    }
}

// A page of its own colours, or of none, as the test server serves it.
ScriptedResponse colouredPage(const QString& head, const QString& bodyStyle) {
    ScriptedResponse response = ScriptedResponse::withStatus(
        200, QStringLiteral("<!doctype html><html><head><meta charset=\"utf-8\"><title>Notes</title>%1</head>"
                            "<body style=\"font-family:sans-serif;margin:24px;%2\"><h1>What's new</h1>"
                            "<p id=\"message\">Faster connections and fixes throughout.</p></body></html>")
                 .arg(head, bodyStyle)
                 .toUtf8());
    response.addHeader("Content-Type", "text/html; charset=utf-8");
    return response;
}

// Where the page's element `id` lies in the view, as the page lays it out;
// empty when the page did not answer.
QRect elementRect(QWebEnginePage* page, const QString& id) {
    QRect rect;
    bool answered = false;
    page->runJavaScript(QStringLiteral("(function () { var r = document.getElementById('%1').getBoundingClientRect();"
                                       " return [r.left, r.top, r.width, r.height]; })()")
                            .arg(id),
                        [&](const QVariant& result) {
                            const QVariantList box = result.toList();
                            if (box.size() == 4)
                                rect = QRectF(box[0].toDouble(), box[1].toDouble(), box[2].toDouble(),
                                              box[3].toDouble())
                                           .toAlignedRect();
                            answered = true;
                        });
    waitUntil([&] { return answered; }, 30s);
    return rect;
}

// A frame the engine painted after everything asked of it so far: the page
// puts a mark of a colour of its own in its bottom right corner, and the
// view's grab is taken once the mark shows.
QImage grabAfterNextFrame(QWebEngineView* engine) {
    const QColor mark(0xff, 0x00, 0xff);
    engine->page()->runJavaScript(QStringLiteral(
        "(function () { var old = document.getElementById('frame-mark'); if (old) old.remove();"
        " var mark = document.createElement('div'); mark.id = 'frame-mark';"
        " mark.style.cssText = 'position:fixed;right:0;bottom:0;width:6px;height:6px;background:#ff00ff';"
        " document.documentElement.appendChild(mark); })()"));
    QImage image;
    const bool marked = waitUntil(
        [&] {
            image = engine->grab().toImage().convertToFormat(QImage::Format_RGB32);
            return !image.isNull() && image.pixelColor(image.width() - 3, image.height() - 3) == mark;
        },
        30s);
    return marked ? image : QImage();
}

// What the engine paints behind a page is the page's own: a page that sets no
// colours reads in its default dark text on its default light background in
// either appearance of the program, also once the appearance changed while
// the page showed, and a page of its own dark colours keeps them.
TEST_F(RealEngineWebPageJourney, APageReadsInEitherAppearanceWhateverColoursItSets) {
    const QString lightOrDark = QStringLiteral("<meta name=\"color-scheme\" content=\"light dark\">");
    server.route("GET", "/no-colours", colouredPage(lightOrDark, {}));
    server.route("GET", "/no-colours-no-scheme", colouredPage({}, {}));
    server.route("GET", "/own-dark-colours", colouredPage({}, QStringLiteral("background:#16181F;color:#E4E6EB")));

    enum class Appearance { Light, Dark, LightThenDark };
    const struct {
        const char* name;
        const char* path;
        Appearance appearance;
        const char* screenshot;
    } cases[] = {
        {"no colours of its own, in Dark", "/no-colours", Appearance::Dark, "web-window-no-colours-dark-xvfb"},
        {"no colours of its own, in Light", "/no-colours", Appearance::Light, "web-window-no-colours-light-xvfb"},
        {"no colours of its own, Dark chosen while it shows", "/no-colours", Appearance::LightThenDark, nullptr},
        {"no colours and no colour scheme, in Dark", "/no-colours-no-scheme", Appearance::Dark, nullptr},
        {"its own dark colours, in Dark", "/own-dark-colours", Appearance::Dark, "web-window-own-dark-colours-xvfb"},
        {"its own dark colours, in Light", "/own-dark-colours", Appearance::Light, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WebPageWindow window(QStringLiteral("Release Notes"));
        window.setDarkAppearance(c.appearance == Appearance::Dark);
        window.resize(480, 360);
        window.present();
        window.load(server.url(QString::fromLatin1(c.path)));
        Outcome outcome;
        outcome.listen(window.webView());
        ASSERT_TRUE(waitUntil([&] { return outcome.ended(); }, 60s));
        ASSERT_EQ(outcome.finished, 1);
        auto* view = qobject_cast<EngineWebView*>(window.webView());
        ASSERT_NE(view, nullptr);
        auto* engine = view->findChild<QWebEngineView*>();
        ASSERT_NE(engine, nullptr);
        if (c.appearance == Appearance::LightThenDark) {
            // The page shows; the program turns Dark and the window loads
            // the page again, as the FAQ's does at a change of appearance.
            ASSERT_FALSE(grabAfterNextFrame(engine).isNull());
            window.setDarkAppearance(true);
            window.reload();
            ASSERT_TRUE(waitUntil([&] { return outcome.finished == 2 || !outcome.failures.isEmpty(); }, 60s));
            ASSERT_EQ(outcome.finished, 2);
        }

        const QRect text = elementRect(engine->page(), QStringLiteral("message"));
        ASSERT_FALSE(text.isEmpty());
        const QImage painted = grabAfterNextFrame(engine);
        ASSERT_FALSE(painted.isNull()) << "the engine painted no frame";
        const PaintedContrast::Reading reading = PaintedContrast::read(painted, text);
        EXPECT_GE(reading.ratio, 4.5) << reading.text.name().toStdString() << " on "
                                      << reading.background.name().toStdString();
        if (c.screenshot) {
            EXPECT_FALSE(Screenshot::save(window, QString::fromLatin1(c.screenshot)).isEmpty());
        }
    }
}

// What the user does to the engine's own dialog or menu over a page.
enum class Answer {
    // The page's alert or confirm: a click on its OK, Return, Escape.
    DialogClick,
    DialogReturn,
    DialogEscape,
    // The view's context menu, opened with the right button: a left click
    // outside it, a left click on an entry that is off, Escape.
    MenuClickOutside,
    MenuClickOnADisabledEntry,
    MenuEscape,
};

// Answers the first modal dialog that shows, from within the dialog's own
// event loop (a page's alert or confirm holds the page until it is closed).
// A dialog the hand did not close within 10 s is closed here, and said so.
class DialogAnswerer {
public:
    explicit DialogAnswerer(Answer answer) : m_answer(answer) {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { look(); });
        m_timer.start();
    }

    bool answered() const { return m_answeredAt.isValid(); }
    bool closedByTheHand() const { return answered() && !m_closedHere; }

private:
    void look() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || !box->windowHandle() || !box->windowHandle()->isExposed())
            return;
        if (answered()) {
            if (m_answeredAt.elapsed() > 10000) {
                m_closedHere = true;
                box->done(QMessageBox::Cancel);
            }
            return;
        }
        m_answeredAt.start();
        switch (m_answer) {
        case Answer::DialogClick: {
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            handClick(ok, ok->rect().center());
            break;
        }
        case Answer::DialogReturn:
            QTest::keyClick(box->windowHandle(), Qt::Key_Return);
            break;
        default:
            QTest::keyClick(box->windowHandle(), Qt::Key_Escape);
            break;
        }
    }

    Answer m_answer;
    QTimer m_timer;
    QElapsedTimer m_answeredAt;
    bool m_closedHere = false;
};

// Counts the mouse presses and keys a widget gets.
class InputCounter : public QObject {
public:
    explicit InputCounter(QWidget* widget) { widget->installEventFilter(this); }
    int presses = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)
            ++presses;
        return false;
    }
};

// The engine's dialogs and menus are the engine's, not the page's: a click
// or Return that answers a page's alert or confirm, or closes the view's
// context menu, lets the page open nothing, though the page goes for a
// foreign link right after (a dialog) or all the while (a menu). Escape is
// the control: it licenses nothing anyway.
TEST_F(RealEngineWebPageJourney, AnAnswerToTheEnginesDialogOrMenuOpensNothing) {
    const QString elsewhere = QStringLiteral("https://elsewhere.example.test");
    const QString link = QStringLiteral("<a id=\"link\" href=\"%1/%2\"></a>");
    const QString clickLink = QStringLiteral("document.getElementById('link').click();");
    server.route("GET", "/alert",
                 scriptedPage(link.arg(elsewhere, QStringLiteral("after-alert")),
                              QStringLiteral("alert('A message.'); ") + clickLink));
    server.route("GET", "/confirm",
                 scriptedPage(link.arg(elsewhere, QStringLiteral("after-confirm")),
                              QStringLiteral("confirm('Go on?'); ") + clickLink));
    server.route("GET", "/menu",
                 scriptedPage(QStringLiteral("<div style=\"width:420px;height:320px;background:#cdc\">A page</div>") +
                                  link.arg(elsewhere, QStringLiteral("tried")),
                              QStringLiteral("document.title = 'Ready'; setInterval(function () { %1 }, 100);")
                                  .arg(clickLink)));

    const struct {
        const char* name;
        const char* path;
        Answer answer;
        // The foreign address the page goes for after the answer.
        const char* tried;
    } cases[] = {
        {"an alert answered with a click", "/alert", Answer::DialogClick, "/after-alert"},
        {"an alert answered with Return", "/alert", Answer::DialogReturn, "/after-alert"},
        {"an alert answered with Escape", "/alert", Answer::DialogEscape, "/after-alert"},
        {"a confirm answered with a click", "/confirm", Answer::DialogClick, "/after-confirm"},
        {"a confirm answered with Escape", "/confirm", Answer::DialogEscape, "/after-confirm"},
        {"the menu closed by a click outside it", "/menu", Answer::MenuClickOutside, "/tried"},
        {"a click on the menu's entry that is off", "/menu", Answer::MenuClickOnADisabledEntry, "/tried"},
        {"the menu closed with Escape", "/menu", Answer::MenuEscape, "/tried"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString tried = QString::fromLatin1(c.tried);
        PolicedView policed(server);
        EngineWebView& view = policed.view;
        const Decisions& decisions = policed.decisions;
        const auto attempts = [&] {
            return int(std::count_if(decisions.heard.begin(), decisions.heard.end(),
                                     [&](const WebView::Navigation& n) { return n.url.path() == tried; }));
        };
        if (c.answer == Answer::DialogClick || c.answer == Answer::DialogReturn || c.answer == Answer::DialogEscape) {
            const DialogAnswerer answerer(c.answer);
            view.load(server.url(QString::fromLatin1(c.path)));
            ASSERT_TRUE(waitUntil([&] { return attempts() > 0; }, 60s));
            ASSERT_TRUE(answerer.closedByTheHand()) << "the dialog never took the answer: this case proves nothing";
        } else {
            view.load(server.url(QString::fromLatin1(c.path)));
            ASSERT_TRUE(waitUntil([&] { return view.title() == QLatin1String("Ready"); }, 60s));
            QWidget* surface = view.findChild<QWebEngineView*>()->focusProxy();
            ASSERT_NE(surface, nullptr);
            ASSERT_TRUE(pageClick(view, QPoint(60, 60), Qt::RightButton))
                << "the pointer never reached the page: this case proves nothing";
            ASSERT_TRUE(pageSaw(view, QStringLiteral("mousedown 2")))
                << "the right click never reached the page: this case proves nothing";
            QMenu* menu = nullptr;
            ASSERT_TRUE(waitUntil(
                [&] {
                    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                    return menu && menu->isVisible();
                },
                10s))
                << "the right click opened no menu: this case proves nothing";
            const int before = attempts();
            const InputCounter menuInput(menu);
            switch (c.answer) {
            case Answer::MenuClickOutside: {
                const QPoint corner(surface->width() - 10, surface->height() - 10);
                ASSERT_FALSE(menu->geometry().contains(surface->mapToGlobal(corner)));
                handClick(surface, corner);
                break;
            }
            case Answer::MenuClickOnADisabledEntry: {
                const QList<QAction*> actions = menu->actions();
                const auto off = std::find_if(actions.begin(), actions.end(), [](const QAction* action) {
                    return !action->isSeparator() && !action->isEnabled();
                });
                ASSERT_NE(off, actions.end()) << "the menu has no entry that is off";
                handClick(menu, menu->actionGeometry(*off).center());
                break;
            }
            default:
                QTest::keyClick(menu->windowHandle(), Qt::Key_Escape);
                break;
            }
            ASSERT_EQ(menuInput.presses, 1) << "the menu never got the answer: this case proves nothing";
            // An entry that is off leaves the menu open.
            if (c.answer != Answer::MenuClickOnADisabledEntry) {
                EXPECT_TRUE(waitUntil([] { return QApplication::activePopupWidget() == nullptr; }, 10s))
                    << "the menu did not close";
            }
            // The page went on trying for a while after the answer.
            ASSERT_TRUE(waitUntil([&] { return attempts() >= before + 3; }, 30s));
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
        }
        const QStringList opened = decisions.openedPaths();
        EXPECT_EQ(opened.size(), 0) << opened.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(view.url().path(), QString::fromLatin1(c.path));
    }
}

} // namespace
