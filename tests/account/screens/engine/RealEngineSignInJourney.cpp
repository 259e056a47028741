// The web sign-in through the real web engine on a virtual X server: the
// sign-in sheet shows the fake back end's page and a script fills and
// submits it, either the service's own form or, after the page's "Sign in
// with Google", the form of the outside identity provider on a host of its
// own, whose answer goes back to the service. The redirect to the
// application's callback is caught and never loaded, and the user lands
// signed in. Screenshots of the sign-in page and of the sheet go to
// <build>/screenshots.
#include "AuthFixture.h"
#include "RecordingAlertPresenter.h"

#include <DemoAccounts.h>
#include <EngineWebView.h>
#include <FakeIdentityProvider.h>
#include <LoginViewController.h>
#include <Screenshot.h>
#include <SignInAlerts.h>
#include <TestServer.h>
#include <WebAuthenticationSession.h>
#include <XvfbServer.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QWebEnginePage>
#include <QWebEngineProfile>

#include <gtest/gtest.h>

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
    sheet->onIntercept = [taken = sheet->onIntercept, &caught](const QUrl& url) {
        caught.append(url);
        return taken(url);
    };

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
