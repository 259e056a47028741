// The sign-in page through its real widgets against the local fake back
// end, with the web view faked: the loading phase and the silent sign-in,
// each launch outcome's alert, the web sign-in through the sheet (on the
// service's own form and through an outside identity provider on a host
// of its own), refused redirects, cancelling, the account picker and the
// create-account page.
#include "AuthFixture.h"
#include "RecordingAlertPresenter.h"

#include <AccountAlerts.h>
#include <AppPalette.h>
#include <DemoAccounts.h>
#include <FakeIdentityProvider.h>
#include <FakeWebView.h>
#include <KeyboardFocus.h>
#include <L10n.h>
#include <LoginViewController.h>
#include <OnboardingAuthLoginVC.h>
#include <OnboardingCarouselView.h>
#include <Screenshot.h>
#include <SignInAlerts.h>
#include <SwitchAccountViewController.h>
#include <WebAuthenticationSession.h>
#include <WidgetPixels.h>

#include <QKeyEvent>

#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QNetworkReply>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QUrlQuery>

#include <functional>
#include <vector>

namespace {

using namespace std::chrono_literals;

QString htmlUnescaped(QString text) {
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    return text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

// The first capture of `pattern` in a page, unescaped; empty when absent.
QString captured(const QString& page, const QString& pattern) {
    return htmlUnescaped(QRegularExpression(pattern).match(page).captured(1));
}

// A page's form as a browser would send it: its hidden fields, and where it goes.
QUrlQuery hiddenFields(const QString& page) {
    QUrlQuery fields;
    auto matches = QRegularExpression(QStringLiteral("type=\"hidden\" name=\"([^\"]+)\" value=\"([^\"]*)\"")).globalMatch(page);
    while (matches.hasNext()) {
        const auto match = matches.next();
        fields.addQueryItem(match.captured(1), QString::fromUtf8(QUrl::toPercentEncoding(htmlUnescaped(match.captured(2)))));
    }
    return fields;
}

QUrl formAction(const QString& page, const QUrl& at) {
    return at.resolved(QUrl(captured(page, QStringLiteral("<form method=\"post\" action=\"([^\"]+)\""))));
}

// The colour most of a drawing's opaque pixels have.
QColor dominantOpaque(const QImage& image) {
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255)
                ++counts[image.pixel(x, y)];
    QRgb most = 0;
    int mostCount = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > mostCount)
            most = it.key(), mostCount = it.value();
    return mostCount ? QColor(most) : QColor();
}

class SignInScreenTest : public AuthFixture {
protected:
    void SetUp() override {
        AuthFixture::SetUp();
        FakeWebView::install();
        SignInAlerts::setShared(alerts);
        presenter = std::make_shared<RecordingAlertPresenter>();
        AlertEnvironment environment;
        environment.openUrl = [this](const QUrl& url) { opened.append(url); };
        environment.logOut = [this] { ++logOuts; };
        environment.makeEventTracker = [this] { return tracker(); };
        AlertEnvironment::setShared(std::move(environment));
    }

    void TearDown() override {
        screen.reset();
        AlertEnvironment::setShared({});
        SignInAlerts::setShared(nullptr);
        WebViewFactory::setMaker(nullptr);
        AuthFixture::TearDown();
    }

    SignInConfiguration configuration() const {
        SignInConfiguration c;
        c.signInHost = BackendHosts::authority(backend->baseUrl());
        c.callbackHost = QStringLiteral("signin.example.test");
        c.releaseCode = QStringLiteral("DEVELOPMENT");
        return c;
    }

    LoginViewController& open() {
        LoginViewEnvironment environment;
        environment.makeUserAuthentication = [this] { return userAuthentication(); };
        environment.makeGrant = [this](const QVariantMap& settings) { return makeGrant(settings); };
        environment.configuration = configuration();
        environment.alerts = presenter;
        environment.openUrl = [this](const QUrl& url) { opened.append(url); };
        environment.logOut = [this] { ++logOuts; };
        environment.clock = &clock;
        const QString fake = BackendHosts::authority(backend->baseUrl());
        screen = std::make_unique<LoginViewController>(
            std::move(environment), WebHostPolicy({fake}, [this](const QUrl& url) { opened.append(url); }));
        screen->resize(400, 600);
        screen->show();
        return *screen;
    }

    void pastLoading() {
        clock.advance(3000ms);
        QApplication::processEvents();
    }

    // The fake back end's sign-in page, submitted as its form would be:
    // where the page then redirects to.
    QUrl submitSignInPage(const QUrl& authorizeUrl, const QString& email, const QString& password) {
        const QUrlQuery authorize(authorizeUrl);
        QUrlQuery form;
        form.addQueryItem(QStringLiteral("email"), email);
        form.addQueryItem(QStringLiteral("password"), password);
        form.addQueryItem(QStringLiteral("redirect_uri"),
                          authorize.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
        form.addQueryItem(QStringLiteral("state"), authorize.queryItemValue(QStringLiteral("state")));
        QNetworkRequest request(backend->url(QStringLiteral("/oauth2/authorize")));
        request.setSslConfiguration(FakeBackend::sslConfiguration());
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        QNetworkReply* reply = network->post(request, form.toString(QUrl::FullyEncoded).toUtf8());
        EXPECT_TRUE(waitFor([reply] { return reply->isFinished(); }));
        const QUrl location(QString::fromUtf8(reply->rawHeader("Location")));
        reply->deleteLater();
        return location;
    }

    struct PageReply {
        int status = 0;
        QString body;
        QUrl location; // where a redirect goes
    };

    // What a browser gets for `url` (a form post when `form` is given); redirects are not followed.
    PageReply fetch(const QUrl& url, const std::optional<QUrlQuery>& form = std::nullopt) {
        QNetworkRequest request(url);
        request.setSslConfiguration(FakeBackend::sslConfiguration());
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        QNetworkReply* reply = nullptr;
        if (form) {
            request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
            reply = network->post(request, form->toString(QUrl::FullyEncoded).toUtf8());
        } else {
            reply = network->get(request);
        }
        EXPECT_TRUE(waitFor([reply] { return reply->isFinished(); })) << url.toString().toStdString();
        PageReply page;
        page.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        page.body = QString::fromUtf8(reply->readAll());
        if (reply->hasRawHeader("Location"))
            page.location = url.resolved(QUrl(QString::fromUtf8(reply->rawHeader("Location"))));
        reply->deleteLater();
        return page;
    }

    QString hostLine() const { return screen->webSignInSheet()->controller()->hostLine()->text(); }

    // The sheet's page after pressing the sign-in button.
    FakeWebView* startWebSignIn() {
        screen->btnSignin()->click();
        QApplication::processEvents();
        return FakeWebView::last();
    }

    QStringList alertMessages() const {
        QStringList messages;
        for (const auto& alert : presenter->shown)
            messages.append(alert.message.value_or(alert.title));
        return messages;
    }

    bool sheetOpen() const { return screen->webSignInSheet() && screen->webSignInSheet()->isVisible(); }

    bool landed() const { return trace->entries().contains(QStringLiteral("notification ShowDashboard")); }

    std::shared_ptr<RecordingAlertPresenter> presenter;
    std::unique_ptr<LoginViewController> screen;
    QList<QUrl> opened;
    int logOuts = 0;
};

TEST_F(SignInScreenTest, SignedOutTheLoadingPhaseEndsOnTheSignInViewAndNothingElseHappens) {
    LoginViewController& page = open();
    EXPECT_TRUE(page.logo()->isVisible());
    EXPECT_FALSE(page.loginView()->isVisible());
    clock.advance(2999ms);
    EXPECT_TRUE(page.lblLoading()->isVisible());
    Screenshot::save(page, "signin-loading");
    clock.advance(1ms);
    EXPECT_FALSE(page.logo()->isVisible());
    EXPECT_TRUE(page.loginView()->isVisible());
    EXPECT_TRUE(page.signupView()->isVisible());
    EXPECT_FALSE(page.emailView()->isVisible());
    EXPECT_FALSE(page.viewModel().requestInProcess());
    EXPECT_TRUE(page.btnSignin()->isEnabled());
    EXPECT_EQ(backend->requestCount(), 0);
    Screenshot::save(page, "signin-page");
}

// The links and the sign-in button were drawn in the brand orange, which
// reads at 3 to 1 under white and on the light page.
TEST_F(SignInScreenTest, TheLinksAndTheSignInButtonReadInBothAppearances) {
    const QPalette before = QApplication::palette();
    LoginViewController& page = open();
    pastLoading();
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        // As the appearance setting applies it; widgets hear of it from the
        // event loop.
        QApplication::setPalette(AppPalette::make(dark));
        QApplication::processEvents();
        const QColor pageColour = page.palette().color(QPalette::Window);
        for (QPushButton* link : {page.btnSocial(), page.createAccountButton()}) {
            const QColor text = dominantOpaque(WidgetPixels::render(*link));
            ASSERT_TRUE(text.isValid()) << link->objectName().toStdString();
            EXPECT_GE(WidgetPixels::contrast(text, pageColour), 4.5)
                << link->objectName().toStdString() << ": " << text.name().toStdString() << " on "
                << pageColour.name().toStdString();
        }
        ASSERT_TRUE(page.btnSignin()->isEnabled());
        const QColor fill = dominantOpaque(WidgetPixels::render(*page.btnSignin()));
        EXPECT_GE(WidgetPixels::contrast(fill, Qt::white), 4.5) << "the white title on " << fill.name().toStdString();
        Screenshot::save(page, dark ? "signin-page-dark" : "signin-page-light");
    }
    QApplication::setPalette(before);
}

TEST_F(SignInScreenTest, AReturningUserIsSignedInSilentlyAfterTheLoadingPhase) {
    storeSession(QString::fromLatin1(DemoAccounts::Email), QString::fromLatin1(DemoAccounts::VpnUsername),
                 QString::fromLatin1(DemoAccounts::VpnPassword));
    open();
    EXPECT_FALSE(landed());
    pastLoading();
    ASSERT_TRUE(waitFor([this] { return landed(); }));
    EXPECT_TRUE(user().loggedIn());
    EXPECT_FALSE(screen->viewModel().requestInProcess());
    EXPECT_TRUE(presenter->shown.empty());
}

TEST_F(SignInScreenTest, APageHiddenBeforeItsLoadingPhaseEndedSignsNobodyIn) {
    storeSession(QString::fromLatin1(DemoAccounts::Email), QString::fromLatin1(DemoAccounts::VpnUsername),
                 QString::fromLatin1(DemoAccounts::VpnPassword));
    open();
    clock.advance(2000ms);
    screen->hide();
    clock.advance(5000ms);
    QApplication::processEvents();
    EXPECT_FALSE(landed());
    EXPECT_EQ(backend->requestCount(), 0);
    screen->show();
    EXPECT_TRUE(screen->logo()->isVisible());
    pastLoading();
    ASSERT_TRUE(waitFor([this] { return landed(); }));
}

TEST_F(SignInScreenTest, AnAccountNotYetOnOAuthMigratesItsTokenFirst) {
    storeSession(QString::fromLatin1(DemoAccounts::Email), QString::fromLatin1(DemoAccounts::VpnUsername),
                 QString::fromLatin1(DemoAccounts::VpnPassword));
    User record = user();
    record.setUserNotMigratedToFA(true);
    open();
    pastLoading();
    ASSERT_TRUE(waitFor([this] { return !screen->viewModel().requestInProcess(); }));
    EXPECT_TRUE(analytics->names().contains(QStringLiteral("app_request_swap_token")));
}

TEST_F(SignInScreenTest, EachLaunchOutcomeEndsInItsAlertOrLanding) {
    RequestError fetchError;
    fetchError.code = 500;
    fetchError.localizedDescription = QStringLiteral("Server trouble");
    RequestError notMigrated = fetchError;
    notMigrated.code = UserAuthentication::NotMigratedToEmailCode;
    struct Case {
        const char* name;
        AppLaunchCase outcome;
        QString alertMessage;
        QString signInAlert;
        bool lands;
    };
    const Case cases[] = {
        {"user info", AppLaunchCase::UserInfoError{fetchError}, L10n::text("user.info.failed"), {}, false},
        {"vpn password", AppLaunchCase::VpnPasswordError{LoginError(LoginError::UnableToFetchPassword{fetchError})},
         L10n::text("vpn.password.failed"), {}, false},
        {"decrypt", AppLaunchCase::VpnPasswordError{LoginError(LoginError::UnableToDecryptPassword{QStringLiteral("bad")})},
         L10n::text("vpn.password.failed"), {}, false},
        {"1046", AppLaunchCase::VpnPasswordError{LoginError(LoginError::UnableToFetchPassword{notMigrated})}, {},
         QStringLiteral("MigrationConsent"), false},
        {"other login error", AppLaunchCase::VpnPasswordError{LoginError(LoginError::NoUsername{})}, {}, {}, false},
        {"token import", AppLaunchCase::MigrateToFAError{fetchError}, L10n::text("import.token.failed"), {}, false},
        {"email migration", AppLaunchCase::MigrateToEmailError{fetchError}, {}, {}, true},
        {"authenticated", AppLaunchCase::Authenticated{}, {}, {}, true},
        {"payment", AppLaunchCase::Payment{}, {}, {}, true},
        {"not logged in", AppLaunchCase::NotLoggedIn{}, {}, {}, false},
        {"invalid user", AppLaunchCase::InvalidUserDetails{}, {}, {}, false},
    };
    storeSession(QString::fromLatin1(DemoAccounts::Email), QString::fromLatin1(DemoAccounts::VpnUsername),
                 QString::fromLatin1(DemoAccounts::VpnPassword));
    open();
    for (const auto& c : cases) {
        presenter->shown.clear();
        alerts->shown.clear();
        trace->clear();
        screen->viewModel().setRequestState(true);
        screen->viewModel().handleLaunchCase(c.outcome);
        // The migration offer keeps the model's request running until it is answered.
        if (c.signInAlert.isEmpty()) {
            EXPECT_FALSE(screen->viewModel().requestInProcess()) << c.name;
        }
        alerts->dismissAll();
        EXPECT_EQ(alertMessages(), c.alertMessage.isEmpty() ? QStringList{} : QStringList{c.alertMessage}) << c.name;
        EXPECT_EQ(alerts->shown, c.signInAlert.isEmpty() ? QStringList{} : QStringList{c.signInAlert}) << c.name;
        EXPECT_EQ(landed(), c.lands) << c.name;
    }
}

TEST_F(SignInScreenTest, TheUserInfoAlertsRetryRunsTheSilentSignInAgain) {
    storeSession(QString::fromLatin1(DemoAccounts::Email), QString::fromLatin1(DemoAccounts::VpnUsername),
                 QString::fromLatin1(DemoAccounts::VpnPassword));
    open();
    screen->viewModel().handleLaunchCase(AppLaunchCase::UserInfoError{RequestError{}});
    ASSERT_EQ(presenter->shown.size(), 1u);
    presenter->shown.front().respond(AlertDescription::FirstButton);
    ASSERT_TRUE(waitFor([this] { return landed(); }));
}

TEST_F(SignInScreenTest, AWebSignInWhoseSheetReceivesTheRedirectLandsTheUser) {
    open();
    pastLoading();
    FakeWebView* web = startWebSignIn();
    ASSERT_NE(web, nullptr);
    WebAuthenticationSession* sheet = screen->webSignInSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_TRUE(web->options().offTheRecord);
    EXPECT_FALSE(screen->btnSignin()->isEnabled());
    ASSERT_EQ(web->loads().size(), 1);
    const QUrl authorize = web->loads().front();
    EXPECT_EQ(authorize.path(), QStringLiteral("/realms/HarborlineVPN/protocol/openid-connect/auth"));
    EXPECT_EQ(QUrlQuery(authorize).queryItemValue(QStringLiteral("code_challenge_method")), QStringLiteral("S256"));
    Screenshot::save(*sheet, "signin-web-sheet");

    const QUrl redirect = submitSignInPage(authorize, QString::fromLatin1(DemoAccounts::Email),
                                           QString::fromLatin1(DemoAccounts::Password));
    ASSERT_EQ(redirect.scheme(), QStringLiteral("b2bvolix"));
    // The page's redirect is caught, never loaded.
    EXPECT_FALSE(web->navigate(redirect, WebView::NavigationType::Redirect));
    EXPECT_EQ(web->loads().size(), 1);
    EXPECT_TRUE(screen->viewModel().spinnerVisible());
    QApplication::processEvents();
    EXPECT_FALSE(sheetOpen());
    ASSERT_TRUE(waitFor([this] { return landed(); }));
    EXPECT_TRUE(user().loggedIn());
    EXPECT_EQ(user().vpnPassword(), QString::fromLatin1(DemoAccounts::VpnPassword));
    EXPECT_TRUE(screen->btnSignin()->isEnabled());
    EXPECT_FALSE(screen->viewModel().spinnerVisible());
    EXPECT_TRUE(presenter->shown.empty());
}

TEST_F(SignInScreenTest, ForeignOrStatelessRedirectsAreRefusedAndTheAttemptWaits) {
    open();
    pastLoading();
    FakeWebView* web = startWebSignIn();
    ASSERT_NE(web, nullptr);
    const QString state = QUrlQuery(web->loads().front()).queryItemValue(QStringLiteral("state"));
    const char* refused[] = {
        "b2bvolix://evil.example.test/callback?state={state}&code=abc",
        "b2bvolix://signin.example.test/callback?code=abc",
        "b2bvolix://signin.example.test/callback?state=forged&code=abc",
        "b2bvolix://signin.example.test/callback?state={state}&state={state}&code=abc",
    };
    for (const char* text : refused) {
        QString address = QString::fromLatin1(text);
        address.replace(QStringLiteral("{state}"), state);
        EXPECT_FALSE(web->navigate(QUrl(address), WebView::NavigationType::Redirect)) << text;
        QApplication::processEvents();
        EXPECT_TRUE(sheetOpen()) << text;
        ASSERT_NE(screen->viewModel().grant(), nullptr);
        EXPECT_TRUE(screen->viewModel().grant()->isAuthorizing()) << text;
    }
    EXPECT_EQ(backend->requestCount(), 0);
    EXPECT_FALSE(screen->btnSignin()->isEnabled());
    EXPECT_TRUE(presenter->shown.empty());
}

TEST_F(SignInScreenTest, ASignInThroughAnOutsideProviderOnItsOwnHostLandsTheUser) {
    open();
    pastLoading();
    FakeWebView* web = startWebSignIn();
    ASSERT_NE(web, nullptr);
    const QUrl authorize = web->loads().front();
    const QString state = QUrlQuery(authorize).queryItemValue(QStringLiteral("state"));
    web->finish(QStringLiteral("HarborlineVPN sign-in"));
    EXPECT_EQ(hostLine(), BackendHosts::authority(backend->baseUrl()));

    // On the service's page the user chooses a provider; the service sends
    // the sheet on to the provider's own host.
    const PageReply realm = fetch(authorize);
    const QUrl brokerLogin = authorize.resolved(QUrl(captured(realm.body, QStringLiteral("id=\"google\" href=\"([^\"]+)\""))));
    ASSERT_TRUE(web->navigate(brokerLogin, WebView::NavigationType::LinkClicked));
    const PageReply broker = fetch(brokerLogin);
    ASSERT_EQ(broker.status, 302) << broker.body.toStdString();
    const QUrl providerPage = broker.location;
    EXPECT_EQ(providerPage.host(), QStringLiteral("localhost"));
    EXPECT_EQ(providerPage.port(), backend->identityProvider().baseUrl().port());
    EXPECT_FALSE(providerPage.query().contains(state)) << "the provider sees the broker's state only";
    ASSERT_TRUE(web->navigate(providerPage, WebView::NavigationType::Redirect));
    web->finish(QStringLiteral("Identity provider sign-in"));
    EXPECT_EQ(hostLine(), QStringLiteral("localhost:%1").arg(providerPage.port()));
    Screenshot::save(*screen->webSignInSheet(), "signin-web-sheet-provider");

    // The provider's page sending the callback itself, with a state not this
    // attempt's (or none), is refused: nothing loads and the attempt waits.
    for (const char* forged : {"b2bvolix://signin.example.test/callback?state=forged&code=abc",
                               "b2bvolix://signin.example.test/callback?code=abc"}) {
        EXPECT_FALSE(web->navigate(QUrl(QString::fromLatin1(forged)), WebView::NavigationType::LinkClicked)) << forged;
        QApplication::processEvents();
        EXPECT_TRUE(sheetOpen()) << forged;
        EXPECT_TRUE(screen->viewModel().grant()->isAuthorizing()) << forged;
    }
    EXPECT_TRUE(opened.isEmpty());

    // The provider's form, and its answer posted back to the service.
    const PageReply providerForm = fetch(providerPage);
    QUrlQuery credentials = hiddenFields(providerForm.body);
    credentials.addQueryItem(QStringLiteral("email"), QString::fromLatin1(DemoAccounts::Email));
    credentials.addQueryItem(QStringLiteral("password"), QString::fromLatin1(DemoAccounts::Password));
    const QUrl providerPost = formAction(providerForm.body, providerPage);
    ASSERT_TRUE(web->navigate(providerPost, WebView::NavigationType::FormSubmitted));
    const PageReply answer = fetch(providerPost, credentials);
    ASSERT_EQ(answer.status, 200) << answer.body.toStdString();
    web->finish(QStringLiteral("Returning to the service"));
    const QUrl endpoint = formAction(answer.body, providerPost);
    EXPECT_EQ(BackendHosts::authority(endpoint), BackendHosts::authority(backend->baseUrl()));
    ASSERT_TRUE(web->navigate(endpoint, WebView::NavigationType::FormSubmitted));
    const PageReply back = fetch(endpoint, hiddenFields(answer.body));
    ASSERT_EQ(back.location.scheme(), QStringLiteral("b2bvolix")) << back.body.toStdString();
    EXPECT_EQ(QUrlQuery(back.location).queryItemValue(QStringLiteral("state")), state);

    // The service's redirect to the callback is caught, never loaded.
    EXPECT_FALSE(web->navigate(back.location, WebView::NavigationType::Redirect));
    for (const QUrl& loaded : web->loads())
        EXPECT_NE(loaded.scheme(), QStringLiteral("b2bvolix")) << loaded.toString().toStdString();
    ASSERT_TRUE(waitFor([this] { return landed(); }));
    EXPECT_TRUE(user().loggedIn());
    EXPECT_EQ(user().vpnPassword(), QString::fromLatin1(DemoAccounts::VpnPassword));
    EXPECT_TRUE(presenter->shown.empty());
}

TEST_F(SignInScreenTest, ClosingTheSheetCancelsTheAttemptSilently) {
    open();
    pastLoading();
    startWebSignIn();
    ASSERT_TRUE(sheetOpen());
    screen->webSignInSheet()->controller()->cancelButton()->click();
    QApplication::processEvents();
    EXPECT_FALSE(sheetOpen());
    EXPECT_FALSE(screen->viewModel().grant()->isAuthorizing());
    EXPECT_TRUE(screen->btnSignin()->isEnabled());
    EXPECT_TRUE(presenter->shown.empty());

    // The window's close button does the same; a second attempt gets a new grant.
    const OAuth2CodeGrant* first = screen->viewModel().grant();
    startWebSignIn();
    EXPECT_NE(screen->viewModel().grant(), first);
    ASSERT_TRUE(sheetOpen());
    screen->webSignInSheet()->close();
    QApplication::processEvents();
    EXPECT_FALSE(sheetOpen());
    EXPECT_FALSE(screen->viewModel().grant()->isAuthorizing());
    EXPECT_TRUE(screen->btnSignin()->isEnabled());
}

// The sheet has no default button, so the hook that presses focused
// buttons answers Return and Enter on its Cancel, as it does outside sheets.
TEST_F(SignInScreenTest, ReturnOrEnterOnTheFocusedCancelCancelsTheSheet) {
    const KeyboardFocus keyboard;
    open();
    pastLoading();
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_Return, Qt::KeyboardModifiers(Qt::NoModifier)},
                                         std::pair{Qt::Key_Enter, Qt::KeyboardModifiers(Qt::KeypadModifier)}}) {
        SCOPED_TRACE(key == Qt::Key_Return ? "Return" : "Enter on the keypad");
        startWebSignIn();
        ASSERT_TRUE(sheetOpen());
        WebAuthenticationSession* sheet = screen->webSignInSheet();
        QApplication::setActiveWindow(sheet);
        ASSERT_TRUE(QTest::qWaitForWindowActive(sheet));
        QPushButton* cancel = sheet->controller()->cancelButton();
        cancel->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), cancel);
        QTest::keyClick(cancel, key, modifiers);
        QApplication::processEvents();
        EXPECT_FALSE(sheetOpen()) << "the key did not press Cancel";
        EXPECT_FALSE(screen->viewModel().grant()->isAuthorizing());
        EXPECT_TRUE(screen->btnSignin()->isEnabled());
    }
}

TEST_F(SignInScreenTest, EnterInThePageSubmitsItsFormAndNeverCancelsTheSheet) {
    // The web page sends on the Enter a person presses after the password;
    // the sheet has no default button that would take it first.
    open();
    pastLoading();
    startWebSignIn();
    ASSERT_TRUE(sheetOpen());
    const QPointer<WebAuthenticationSession> sheet = screen->webSignInSheet();
    for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(sheet, &press);
        QApplication::processEvents();
        ASSERT_TRUE(sheet && sheetOpen()) << "Enter cancelled the sheet: " << key;
    }
    EXPECT_TRUE(screen->viewModel().grant()->isAuthorizing());
}

TEST_F(SignInScreenTest, TheAccountPickerKeepsTheSelectionAndSwitchesToTheChosenAccount) {
    storeSession(QString::fromLatin1(DemoAccounts::MultiEmail), QString::fromLatin1(DemoAccounts::MultiVpnUsername),
                 QString::fromLatin1(DemoAccounts::MultiVpnPassword));
    open();
    screen->viewModel().showAccountPicker();
    QDialog* sheet = screen->accountPickerSheet();
    ASSERT_NE(sheet, nullptr);
    auto* picker = sheet->findChild<SwitchAccountViewController*>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->fetchAccountNotification, QStringLiteral("LoginViewController"));
    ASSERT_EQ(picker->tableView()->count(), 2);
    EXPECT_FALSE(picker->model().fetchingAccountStatus());
    EXPECT_FALSE(picker->switchButton()->isEnabled());

    // The account in use cannot be chosen; the other one can.
    picker->tableView()->setCurrentRow(0);
    EXPECT_FALSE(picker->switchButton()->isEnabled());
    picker->tableView()->setCurrentRow(1);
    EXPECT_TRUE(picker->switchButton()->isEnabled());
    EXPECT_EQ(picker->tableView()->currentRow(), 1);
    EXPECT_EQ(picker->model().selectedAccount().username, QString::fromLatin1(DemoAccounts::MultiExpiredVpnUsername));
    EXPECT_FALSE(picker->model().fetchingAccountStatus());
    Screenshot::save(*sheet, "signin-account-picker");

    picker->switchButton()->click();
    QApplication::processEvents();
    EXPECT_TRUE(!screen->accountPickerSheet() || !screen->accountPickerSheet()->isVisible());
    ASSERT_TRUE(waitFor([this] { return landed(); }));
    EXPECT_EQ(user().vpnUsername(), QString::fromLatin1(DemoAccounts::MultiExpiredVpnUsername));
}

// Only the user chooses an account: the focus the list takes (as the sheet
// comes up, or by Tab) and the arrows move its cursor and choose nothing,
// so Switch stays off; a click, or Space, Return or Enter on the cursor's
// row, chooses. The account in use is the second one here, so that the
// first row, where the cursor starts, is one Switch would take.
TEST_F(SignInScreenTest, ThePickerTakesOnlyTheUsersChoice) {
    struct Case {
        const char* name;
        std::function<void(QListWidget&)> act;
        int chosen; // -1: none
    };
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return [k, modifiers](QListWidget& list) { QTest::keyClick(&list, k, modifiers); };
    };
    const auto keys = [](std::vector<std::function<void(QListWidget&)>> steps) {
        return [steps](QListWidget& list) {
            for (const auto& step : steps)
                step(list);
        };
    };
    const Case cases[] = {
        {"the sheet comes up", [](QListWidget&) {}, -1},
        {"Shift+Tab and Tab back to the list",
         [](QListWidget& list) {
             QTest::keyClick(&list, Qt::Key_Backtab, Qt::ShiftModifier);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
         },
         -1},
        {"Down", key(Qt::Key_Down), -1},
        {"Down, then Up", keys({key(Qt::Key_Down), key(Qt::Key_Up)}), -1},
        {"End", key(Qt::Key_End), -1},
        {"Space", key(Qt::Key_Space), 0},
        {"Return", key(Qt::Key_Return), 0},
        {"Down, then Return on the account in use", keys({key(Qt::Key_Down), key(Qt::Key_Return)}), 1},
        {"Down, Up, then Enter on the keypad", keys({key(Qt::Key_Down), key(Qt::Key_Up), key(Qt::Key_Enter, Qt::KeypadModifier)}), 0},
        {"a click on the first row",
         [](QListWidget& list) {
             const QRect row = list.visualItemRect(list.item(0));
             QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, row.center());
         },
         0},
    };
    storeSession(QString::fromLatin1(DemoAccounts::MultiEmail),
                 QString::fromLatin1(DemoAccounts::MultiExpiredVpnUsername),
                 QString::fromLatin1(DemoAccounts::MultiExpiredVpnPassword));
    const KeyboardFocus keyboard;
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen->viewModel().showAccountPicker();
        QPointer<QDialog> sheet = screen->accountPickerSheet();
        ASSERT_NE(sheet, nullptr);
        auto* picker = sheet->findChild<SwitchAccountViewController*>();
        ASSERT_NE(picker, nullptr);
        QListWidget* list = picker->tableView();
        ASSERT_EQ(list->count(), 2);
        QApplication::setActiveWindow(sheet);
        ASSERT_TRUE(QTest::qWaitForWindowActive(sheet));
        ASSERT_EQ(QApplication::focusWidget(), list) << "the list does not take the focus as the sheet comes up";
        c.act(*list);
        QApplication::processEvents();
        EXPECT_EQ(picker->model().selectedRow(), c.chosen);
        EXPECT_EQ(picker->switchButton()->isEnabled(), c.chosen == 0) << "Switch is not only on for a chosen account "
                                                                         "other than the one in use";
        EXPECT_EQ(list->selectionModel()->hasSelection(), c.chosen >= 0);
        // Gone, for the next case.
        sheet->close();
        delete sheet.data();
        QApplication::processEvents();
    }
}

TEST_F(SignInScreenTest, CancellingThePickerSignsOutAndStoresTheDataStoreVersion) {
    storeSession(QString::fromLatin1(DemoAccounts::MultiEmail), QString::fromLatin1(DemoAccounts::MultiVpnUsername),
                 QString::fromLatin1(DemoAccounts::MultiVpnPassword));
    open();
    screen->viewModel().showAccountPicker();
    auto* picker = screen->accountPickerSheet()->findChild<SwitchAccountViewController*>();
    picker->cancelButton()->click();
    EXPECT_EQ(logOuts, 1);
    EXPECT_TRUE(defaults->contains(QString::fromLatin1(AppPreferences::DataStoreVersionKey)));
}

TEST_F(SignInScreenTest, CreateAccountOpensThePricingPageInTheBrowser) {
    open();
    pastLoading();
    screen->createAccountButton()->click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.front().path(), QStringLiteral("/pricing/"));
    EXPECT_FALSE(opened.front().query().isEmpty());
}

TEST_F(SignInScreenTest, TheOnboardingPageSignsInThroughTheChosenProviderAndGoesBack) {
    LoginViewEnvironment environment;
    environment.makeUserAuthentication = [this] { return userAuthentication(); };
    environment.configuration = configuration();
    environment.alerts = presenter;
    environment.clock = &clock;
    const QString fake = BackendHosts::authority(backend->baseUrl());
    OnboardingAuthLoginVC page(std::move(environment), WebHostPolicy({fake}), &center);
    page.show();
    std::vector<QVariantMap> backs;
    auto observation = center.addObserver(QString::fromLatin1(UserAuthentication::ShowOnboardingAuthNotification),
                                          [&backs](const Notification& n) {
                                              if (const auto* object = n.objectAs<QVariantMap>())
                                                  backs.push_back(*object);
                                          });
    page.appleBtn()->click();
    ASSERT_NE(FakeWebView::last(), nullptr);
    EXPECT_EQ(QUrlQuery(FakeWebView::last()->loads().front()).queryItemValue(QStringLiteral("kc_idp_hint")),
              QStringLiteral("apple"));
    EXPECT_FALSE(page.googleBtn()->isEnabled());
    EXPECT_FALSE(page.backBtn()->isEnabled());
    page.webSignInSheet()->controller()->cancelButton()->click();
    EXPECT_TRUE(page.googleBtn()->isEnabled());
    page.googleBtn()->click();
    const QUrl authorize = FakeWebView::last()->loads().front();
    EXPECT_EQ(QUrlQuery(authorize).queryItemValue(QStringLiteral("kc_idp_hint")), QStringLiteral("google"));
    EXPECT_EQ(QUrlQuery(authorize).queryItemValue(QStringLiteral("scope")), QStringLiteral("openid"));
    const QUrl redirect = submitSignInPage(authorize, QString::fromLatin1(DemoAccounts::Email),
                                           QString::fromLatin1(DemoAccounts::Password));
    EXPECT_FALSE(FakeWebView::last()->navigate(redirect, WebView::NavigationType::Redirect));
    ASSERT_TRUE(waitFor([this] { return landed(); }));

    page.backBtn()->click();
    ASSERT_EQ(backs.size(), 1u);
    EXPECT_EQ(backs.front(), (QVariantMap{{QStringLiteral("isOnboardingAuth"), false}}));
}

TEST_F(SignInScreenTest, AProvidersButtonTakesTheSheetStraightToTheProvidersHost) {
    LoginViewEnvironment environment;
    environment.makeUserAuthentication = [this] { return userAuthentication(); };
    environment.configuration = configuration();
    environment.alerts = presenter;
    environment.clock = &clock;
    OnboardingAuthLoginVC page(std::move(environment), WebHostPolicy({BackendHosts::authority(backend->baseUrl())}),
                               &center);
    page.show();
    page.appleBtn()->click();
    FakeWebView* web = FakeWebView::last();
    ASSERT_NE(web, nullptr);
    // The service hands over before it shows any page of its own.
    QUrl next = web->loads().front();
    for (int hop = 0; hop < 2; ++hop) {
        const PageReply reply = fetch(next);
        ASSERT_EQ(reply.status, 302) << hop << reply.body.toStdString();
        next = reply.location;
        EXPECT_TRUE(web->navigate(next, WebView::NavigationType::Redirect)) << next.toString().toStdString();
    }
    EXPECT_EQ(next.host(), QStringLiteral("localhost"));
    web->finish(QStringLiteral("Identity provider sign-in"));
    EXPECT_EQ(page.webSignInSheet()->controller()->hostLine()->text(),
              QStringLiteral("localhost:%1").arg(next.port()));
    EXPECT_EQ(fetch(next).status, 200);
}

} // namespace
