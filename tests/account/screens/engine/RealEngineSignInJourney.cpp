// The web sign-in through the real web engine on a virtual X server: the
// sign-in sheet shows the fake back end's page and a script fills and
// submits it, either the service's own form or, after the page's "Sign in
// with Google", the form of the outside identity provider on a host of its
// own, whose answer goes back to the service. The redirect to the
// application's callback is caught and never loaded, and the user lands
// signed in; an image of the callback's address that a page asks for is no
// callback. Closing the sign-in sheet, FAQ or the release notes ends the
// window's renderer process. Screenshots of the sign-in page and of the
// sheet go to <build>/screenshots.
#include "AuthFixture.h"
#include "RecordingAlertPresenter.h"

#include <DemoAccounts.h>
#include <EngineWebView.h>
#include <FaqWebView.h>
#include <FakeIdentityProvider.h>
#include <LoginViewController.h>
#include <Screenshot.h>
#include <SignInAlerts.h>
#include <TestServer.h>
#include <WebAuthenticationSession.h>
#include <WebPageWindow.h>
#include <XvfbServer.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QWebEnginePage>
#include <QWebEngineProfile>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using namespace std::chrono_literals;

bool waitLong(const std::function<bool()>& condition, std::chrono::seconds timeout) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > std::chrono::milliseconds(timeout).count())
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

// The engine's processes below this one: "helper" for the ones this
// process started (the zygotes, which stay), "renderer" for the ones a
// zygote forked for pages. Found through their parents in /proc.
QMap<QString, int> engineProcesses() {
    QMap<qint64, qint64> parentOf;
    QList<qint64> engine;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (comm) state ppid ...": the name may hold spaces, the last ')' ends it.
        const QByteArray line = stat.readAll();
        const int open = line.indexOf('(');
        const int close = line.lastIndexOf(')');
        if (open < 0 || close < open)
            continue;
        const QList<QByteArray> fields = line.mid(close + 2).split(' ');
        if (fields.size() < 2)
            continue;
        parentOf.insert(pid, fields.at(1).toLongLong());
        if (line.mid(open + 1, close - open - 1).startsWith("QtWebEngineProc"))
            engine.append(pid);
    }
    QMap<QString, int> counts;
    const qint64 self = getpid();
    for (qint64 pid : engine) {
        int depth = 1;
        for (qint64 up = parentOf.value(pid); up > 1; up = parentOf.value(up), ++depth) {
            if (up == self) {
                counts[depth == 1 ? QStringLiteral("helper") : QStringLiteral("renderer")] += 1;
                break;
            }
        }
    }
    return counts;
}

int engineProcessCount() {
    int count = 0;
    for (int n : engineProcesses())
        count += n;
    return count;
}

std::string describe(const QMap<QString, int>& processes) {
    QStringList parts;
    for (auto it = processes.cbegin(); it != processes.cend(); ++it)
        parts.append(QStringLiteral("%1 %2").arg(it.value()).arg(it.key()));
    return parts.join(QStringLiteral(", ")).toStdString();
}

// Every warning the engine prints, kept while a test listens.
QStringList& warnings() {
    static QStringList lines;
    return lines;
}

QtMessageHandler& passedOn() {
    static QtMessageHandler handler = nullptr;
    return handler;
}

void keepWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg)
        warnings().append(message);
    if (passedOn())
        passedOn()(type, context, message);
}

class RealEngineSignInJourney : public AuthFixture {
protected:
    void SetUp() override {
        AuthFixture::SetUp();
        EngineWebView::install(QSslCertificate::fromData(FakeBackend::caCertificatePem(), QSsl::Pem));
        SignInAlerts::setShared(alerts);
    }
    void TearDown() override {
        screen.reset();
        QApplication::processEvents();
        SignInAlerts::setShared(nullptr);
        WebViewFactory::setMaker(nullptr);
        AuthFixture::TearDown();
    }

    // Every callback address the sheet catches is kept in `caught`, and
    // handled as before.
    static void recordCaughtCallbacks(OAuthWebViewController& sheet, QList<QUrl>& caught) {
        sheet.onIntercept = [taken = sheet.onIntercept, &caught](const QUrl& url) {
            caught.append(url);
            return taken(url);
        };
    }

    // The sign-in page, past its loading phase, with the sheet open on the
    // service's sign-in page; every address the sheet's page took is kept in `visited`.
    EngineWebView* openSignInSheet() {
        LoginViewEnvironment environment;
        environment.makeUserAuthentication = [this] { return userAuthentication(); };
        environment.makeGrant = [this](const QVariantMap& settings) { return makeGrant(settings); };
        SignInConfiguration configuration;
        configuration.signInHost = BackendHosts::authority(backend->baseUrl());
        configuration.callbackHost = QStringLiteral("signin.example.test");
        environment.configuration = configuration;
        environment.alerts = std::make_shared<RecordingAlertPresenter>();
        environment.clock = &clock;
        const QString fake = BackendHosts::authority(backend->baseUrl());
        screen = std::make_unique<LoginViewController>(std::move(environment), WebHostPolicy({fake}));
        screen->resize(400, 600);
        screen->show();
        clock.advance(3000ms);
        EXPECT_TRUE(waitLong([this] { return screen->btnSignin()->isVisible(); }, 10s));

        screen->btnSignin()->click();
        WebAuthenticationSession* sheet = screen->webSignInSheet();
        if (!sheet)
            return nullptr;
        auto* web = qobject_cast<EngineWebView*>(sheet->controller()->webView());
        if (!web)
            return nullptr;
        EXPECT_TRUE(web->isOffTheRecord());
        for (auto signal : {&WebView::urlChanged, &WebView::loadStarted, &WebView::loadFinished})
            QObject::connect(web, signal, web, [this](const QUrl& url) { visited.append(url); });
        EXPECT_TRUE(waitForTitle(web, QStringLiteral("HarborlineVPN sign-in"))) << "the sign-in page did not load";
        EXPECT_EQ(hostLine(), BackendHosts::authority(backend->baseUrl()));
        return web;
    }

    bool waitForTitle(EngineWebView* web, const QString& title) {
        return waitLong([web, title] { return web->title() == title; }, 60s);
    }

    QString hostLine() const {
        WebAuthenticationSession* sheet = screen->webSignInSheet();
        return sheet ? sheet->controller()->hostLine()->text() : QString();
    }

    void fillAndSend(EngineWebView* web, const char* emailField, const char* passwordField) {
        web->runJavaScript(QStringLiteral("document.querySelector('input[name=%1]').value = '%2';"
                                          "document.querySelector('input[name=%3]').value = '%4';"
                                          "document.querySelector('form').submit();")
                               .arg(QString::fromLatin1(emailField), QString::fromLatin1(DemoAccounts::Email),
                                    QString::fromLatin1(passwordField), QString::fromLatin1(DemoAccounts::Password)));
    }

    bool landed() const { return trace->entries().contains(QStringLiteral("notification ShowDashboard")); }

    void expectSignedInWithoutLoadingTheCallback() {
        EXPECT_EQ(screen->webSignInSheet(), nullptr);
        EXPECT_TRUE(user().loggedIn());
        EXPECT_EQ(user().vpnPassword(), QString::fromLatin1(DemoAccounts::VpnPassword));
        for (const QUrl& url : visited)
            EXPECT_NE(url.scheme(), QStringLiteral("b2bvolix")) << url.toString().toStdString();
    }

    std::unique_ptr<LoginViewController> screen;
    QList<QUrl> visited;
};

TEST_F(RealEngineSignInJourney, SignsInThroughTheServicesOwnForm) {
    EngineWebView* web = openSignInSheet();
    ASSERT_NE(web, nullptr);
    Screenshot::save(*screen, "signin-page-xvfb");
    // Let the page paint before the screenshot.
    waitLong([] { return false; }, 1s);
    Screenshot::save(*screen->webSignInSheet(), "signin-web-sheet-xvfb");

    fillAndSend(web, "email", "password");
    ASSERT_TRUE(waitLong([this] { return landed(); }, 60s));
    expectSignedInWithoutLoadingTheCallback();
}

TEST_F(RealEngineSignInJourney, SignsInThroughAnOutsideProviderOnItsOwnHost) {
    EngineWebView* web = openSignInSheet();
    ASSERT_NE(web, nullptr);
    OAuthWebViewController* sheet = screen->webSignInSheet()->controller();
    QList<QUrl> caught;
    recordCaughtCallbacks(*sheet, caught);

    web->runJavaScript(QStringLiteral("document.getElementById('google').click();"));
    ASSERT_TRUE(waitForTitle(web, QStringLiteral("Identity provider sign-in"))) << "the provider's page did not show";
    const QUrl provider = backend->identityProvider().baseUrl();
    EXPECT_EQ(web->url().host(), QStringLiteral("localhost"));
    EXPECT_EQ(hostLine(), QStringLiteral("localhost:%1").arg(provider.port()));
    waitLong([] { return false; }, 1s);
    Screenshot::save(*screen->webSignInSheet(), "signin-web-sheet-provider-xvfb");

    // The provider's page sends the callback with a state not this attempt's: refused, never loaded.
    web->runJavaScript(QStringLiteral("location.href = 'b2bvolix://signin.example.test/callback?state=forged&code=abc';"));
    ASSERT_TRUE(waitLong([&caught] { return !caught.isEmpty(); }, 30s));
    EXPECT_NE(screen->webSignInSheet(), nullptr);
    EXPECT_TRUE(screen->viewModel().grant()->isAuthorizing());
    EXPECT_FALSE(user().loggedIn());
    EXPECT_EQ(web->title(), QStringLiteral("Identity provider sign-in"));

    fillAndSend(web, "email", "password");
    ASSERT_TRUE(waitLong([this] { return landed(); }, 60s));
    ASSERT_GE(caught.size(), 2);
    EXPECT_EQ(QUrlQuery(caught.front()).queryItemValue(QStringLiteral("state")), QStringLiteral("forged"));
    EXPECT_GE(backend->identityProvider().server().requestCount(), 2);
    expectSignedInWithoutLoadingTheCallback();
}

// The other outside provider the sign-in page offers: a script's click on
// its link (a navigation without the user's press) still takes the sheet
// there, the service's own page sending it on.
TEST_F(RealEngineSignInJourney, SignsInThroughTheOtherOutsideProvider) {
    EngineWebView* web = openSignInSheet();
    ASSERT_NE(web, nullptr);
    web->runJavaScript(QStringLiteral("document.getElementById('apple').click();"));
    ASSERT_TRUE(waitForTitle(web, QStringLiteral("Identity provider sign-in"))) << "the provider's page did not show";
    EXPECT_EQ(hostLine(), QStringLiteral("localhost:%1").arg(backend->identityProvider().baseUrl().port()));
    fillAndSend(web, "email", "password");
    ASSERT_TRUE(waitLong([this] { return landed(); }, 60s));
    expectSignedInWithoutLoadingTheCallback();
}

// A page's image of the callback's address, with this attempt's own state,
// is no callback: only the page's own navigation there is one.
TEST_F(RealEngineSignInJourney, AnImageOfTheCallbackAddressIsNoCallback) {
    QPointer<EngineWebView> web = openSignInSheet();
    ASSERT_NE(web, nullptr);
    OAuthWebViewController* sheet = screen->webSignInSheet()->controller();
    QList<QUrl> caught;
    recordCaughtCallbacks(*sheet, caught);
    const QString state = QUrlQuery(sheet->startURL()).queryItemValue(QStringLiteral("state"));
    ASSERT_FALSE(state.isEmpty());
    web->runJavaScript(QStringLiteral("var image = new Image();"
                                      "image.onerror = function () { document.title = 'Image refused'; };"
                                      "image.onload = function () { document.title = 'Image loaded'; };"
                                      "image.src = 'b2bvolix://signin.example.test/callback?code=abc&state=%1';"
                                      "document.body.appendChild(image);")
                           .arg(state));
    // A sheet that took the image for the callback has closed.
    ASSERT_TRUE(waitLong([&web] { return !web || web->title() == QLatin1String("Image refused"); }, 60s));
    EXPECT_TRUE(caught.isEmpty());
    ASSERT_FALSE(web.isNull()) << "the image ended the sign-in";
    EXPECT_NE(screen->webSignInSheet(), nullptr);
    EXPECT_FALSE(user().loggedIn());

    // The sign-in itself still ends at the callback.
    fillAndSend(web, "email", "password");
    ASSERT_TRUE(waitLong([this] { return landed(); }, 60s));
    EXPECT_EQ(caught.size(), 1);
    expectSignedInWithoutLoadingTheCallback();
}

// Each web window's renderer ends with the window: after FAQ, the release
// notes or the sign-in sheet closes, the engine's helper processes are the
// ones that ran before it opened, and no profile was released with a page
// of it still alive.
TEST_F(RealEngineSignInJourney, RenderersEndWithTheirWindows) {
    TestServer pages;
    for (const char* path : {"/mac-faq", "/release-notes/mac"}) {
        ScriptedResponse page = ScriptedResponse::withStatus(
            200, QByteArrayLiteral("<!doctype html><title>Web window</title><p>A page of the service.</p>"));
        page.addHeader("Content-Type", "text/html");
        pages.route("GET", QString::fromLatin1(path), page);
    }
    const QString site = pages.url(QStringLiteral("/")).authority();
    passedOn() = qInstallMessageHandler(keepWarnings);
    warnings().clear();

    // The engine's first page starts its helpers that stay (the zygotes).
    {
        EngineWebView first;
        first.setTrustedAuthorities({QSslCertificate::fromData(FakeBackend::caCertificatePem(), QSsl::Pem)});
        first.load(pages.url(QStringLiteral("/mac-faq")));
        ASSERT_TRUE(waitForTitle(&first, QStringLiteral("Web window")));
    }
    ASSERT_TRUE(waitLong([] { return engineProcesses().value(QStringLiteral("renderer")) == 0; }, 30s))
        << describe(engineProcesses());

    FaqWebView::Options faqOptions;
    faqOptions.accountSiteAuthority = site;
    faqOptions.isDark = [] { return false; };
    faqOptions.openUrl = [](const QUrl&) {};
    faqOptions.hosts = WebHostPolicy({site});
    FaqWebView faq(faqOptions);
    WebPageWindow notes(QStringLiteral("Release Notes"));
    notes.setNavigationPolicy([hosts = WebHostPolicy({site})](const WebView::Navigation& n) { return hosts.decide(n); });

    const struct {
        const char* name;
        std::function<EngineWebView*()> open;
        std::function<void()> close;
    } windows[] = {
        {"FAQ",
         [&faq] {
             faq.loadFAQPage();
             return qobject_cast<EngineWebView*>(faq.webView());
         },
         [&faq] { faq.pageWindow()->close(); }},
        {"the release notes",
         [&notes, &pages] {
             notes.load(pages.url(QStringLiteral("/release-notes/mac")));
             notes.present();
             return qobject_cast<EngineWebView*>(notes.webView());
         },
         [&notes] { notes.close(); }},
        {"the sign-in sheet", [this] { return openSignInSheet(); },
         [this] { screen->webSignInSheet()->controller()->cancelButton()->click(); }},
    };
    for (int round = 0; round < 2; ++round) {
        for (const auto& window : windows) {
            SCOPED_TRACE(std::string(window.name) + (round == 0 ? ", first" : ", again"));
            const int before = engineProcessCount();
            QPointer<EngineWebView> web = window.open();
            ASSERT_NE(web, nullptr);
            ASSERT_TRUE(waitLong([&web] { return web && !web->title().isEmpty(); }, 60s));
            EXPECT_GE(engineProcesses().value(QStringLiteral("renderer")), 1) << describe(engineProcesses());
            window.close();
            EXPECT_TRUE(waitLong([&web] { return web.isNull(); }, 10s)) << "the web view outlived its window";
            EXPECT_TRUE(waitLong([before] { return engineProcessCount() == before; }, 30s))
                << before << " before, now " << describe(engineProcesses());
        }
    }
    qInstallMessageHandler(passedOn());
    for (const QString& warning : warnings())
        EXPECT_FALSE(warning.contains(QLatin1String("Release of profile requested"))) << warning.toStdString();
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    XvfbServer xvfb;
    if (!xvfb.startForThisProcess())
        return 1;
    // Tests run as root on the build machines, where Chromium's sandbox
    // cannot start; the application itself never switches it off.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    QTemporaryDir home;
    qputenv("HARBORLINEVPN_HOME", home.path().toUtf8());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    EngineWebView::registerSchemes({QString::fromLatin1(SignInConfiguration::CallbackScheme)});
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
