// The web sign-in through the real web engine on a virtual X server: the
// sign-in sheet shows the fake back end's page, a script fills and submits
// it, the redirect to the application's callback is caught and never
// loaded, and the user lands signed in. Screenshots of the sign-in page
// and of the sheet go to <build>/screenshots.
#include "AuthFixture.h"
#include "RecordingAlertPresenter.h"

#include <DemoAccounts.h>
#include <EngineWebView.h>
#include <LoginViewController.h>
#include <Screenshot.h>
#include <SignInAlerts.h>
#include <WebAuthenticationSession.h>
#include <XvfbServer.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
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

    std::unique_ptr<LoginViewController> screen;
};

TEST_F(RealEngineSignInJourney, SignsInThroughTheRealSheet) {
    LoginViewEnvironment environment;
    environment.makeUserAuthentication = [this] { return userAuthentication(); };
    environment.makeGrant = [this](const QVariantMap& settings) {
        OAuth2CodeGrant::Dependencies deps;
        deps.network = network;
        deps.sslConfiguration = FakeBackend::sslConfiguration();
        deps.clock = &clock;
        return std::make_unique<OAuth2CodeGrant>(settings, deps);
    };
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
    ASSERT_TRUE(waitLong([this] { return screen->btnSignin()->isVisible(); }, 10s));
    Screenshot::save(*screen, "signin-page-xvfb");

    screen->btnSignin()->click();
    WebAuthenticationSession* sheet = screen->webSignInSheet();
    ASSERT_NE(sheet, nullptr);
    auto* web = qobject_cast<EngineWebView*>(sheet->controller()->webView());
    ASSERT_NE(web, nullptr);
    EXPECT_TRUE(web->isOffTheRecord());
    bool loaded = false;
    QObject::connect(web, &WebView::loadFinished, web, [&loaded] { loaded = true; });
    ASSERT_TRUE(waitLong([&] { return loaded; }, 60s)) << "the sign-in page did not load";
    EXPECT_EQ(web->title(), QStringLiteral("HarborlineVPN sign-in"));
    // Let the page paint before the screenshot.
    waitLong([] { return false; }, 1s);
    Screenshot::save(*sheet, "signin-web-sheet-xvfb");

    web->runJavaScript(QStringLiteral("document.querySelector('input[name=email]').value = '%1';"
                                      "document.querySelector('input[name=password]').value = '%2';"
                                      "document.querySelector('form').submit();")
                           .arg(QString::fromLatin1(DemoAccounts::Email), QString::fromLatin1(DemoAccounts::Password)));
    ASSERT_TRUE(waitLong([this] { return trace->entries().contains(QStringLiteral("notification ShowDashboard")); }, 60s));
    EXPECT_EQ(screen->webSignInSheet(), nullptr);
    EXPECT_TRUE(user().loggedIn());
    EXPECT_EQ(user().vpnPassword(), QString::fromLatin1(DemoAccounts::VpnPassword));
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
