// The troubleshooting pane: the outcome of the account check, the card for
// each outcome, the support-article link, and the pane against the local
// fake back end with its buttons.
#include "AuthFixture.h"

#include <AppMainTab.h>
#include <BackendPaths.h>
#include <DemoAccounts.h>
#include <L10n.h>
#include <ScreenNotificationNames.h>
#include <ShellNavigation.h>
#include <TroubleshootViewController.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QUrlQuery>

namespace {

using namespace DemoAccounts;
using Status = TroubleshootModel::UserStatus;
using Result = TroubleshootModel::Result;
using Action = TroubleshootCard::Action;

const QString kLoginPath = BackendPaths::api("/user/login/v3");

ApiResult<LoginAPIResponseModel> reply(std::optional<User::Status> status) {
    LoginAPIResponseModel model;
    if (status) {
        LoginAPIResponseModel::Username account;
        account.status = *status;
        model.usernames.append(account);
    }
    return ApiResult<LoginAPIResponseModel>::success(model);
}

ApiResult<LoginAPIResponseModel> failure(qint64 code) {
    return ApiResult<LoginAPIResponseModel>::failure(
        RequestError{QString::fromLatin1(RequestError::ClientDomain), code, QStringLiteral("failed"), {}});
}

TEST(TroubleshootModelTest, TheOutcomeOfTheAccountCheck) {
    struct Case {
        const char* name;
        ApiResult<LoginAPIResponseModel> reply;
        Status outcome;
    };
    const std::vector<Case> cases{
        {"active", reply(User::Status::Active), Status::Valid},
        {"expired", reply(User::Status::Expired), Status::Expired},
        {"disabled", reply(User::Status::Disabled), Status::Disabled},
        {"unpaid", reply(User::Status::Unpaid), Status::Invalid},
        {"unknown", reply(User::Status::Unknown), Status::Invalid},
        {"no accounts", reply(std::nullopt), Status::Invalid},
        {"wrong password", failure(1002), Status::Invalid},
        {"unknown user", failure(1003), Status::Invalid},
        {"offline", failure(-1009), Status::NetworkError},
        {"server error", failure(500), Status::NetworkError},
        {"undecodable reply", failure(-1), Status::NetworkError},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TroubleshootModel::outcome(c.reply), c.outcome) << c.name;
}

TEST(TroubleshootCardTest, EachOutcomeHasItsCard) {
    struct Case {
        const char* name;
        Status status;
        bool dedicated, automatic, article;
        const char* prefix;
        Action primary;
        QString secondaryKey;
        Action secondary;
        std::optional<Result> result;
    };
    const QString chat = QStringLiteral("troubleshoot.account.active.button.primary");
    const QString read = QStringLiteral("troubleshoot.account.active.button.tertiary");
    const std::vector<Case> cases{
        {"expired", Status::Expired, true, true, true, "troubleshoot.account.expired", Action::RenewNow, {},
         Action::None, Result::Expired},
        {"disabled", Status::Disabled, false, false, false, "troubleshoot.account.disabled", Action::ContactSupport,
         {}, Action::None, Result::Disabled},
        {"invalid", Status::Invalid, false, false, true, "troubleshoot.account.invalid", Action::Logout, {},
         Action::None, Result::Invalid},
        {"network error", Status::NetworkError, false, false, false, "troubleshoot.network.error", Action::Retry, {},
         Action::None, std::nullopt},
        {"dedicated IP, whatever the protocol", Status::Valid, true, false, true, "troubleshoot.contact.support",
         Action::LiveChat, {}, Action::None, Result::Switch},
        {"automatic protocol on", Status::Valid, false, true, true, "troubleshoot.account.active", Action::LiveChat, {},
         Action::None, Result::Switch},
        {"automatic protocol off", Status::Valid, false, false, false, "troubleshoot.switch.automatic.protocol",
         Action::OpenPreferences, chat, Action::LiveChat, Result::Switch},
        {"automatic protocol off, with an article", Status::Valid, false, false, true,
         "troubleshoot.switch.automatic.protocol", Action::OpenPreferences, read, Action::ReadArticle, Result::Switch},
    };
    for (const Case& c : cases) {
        const TroubleshootCard card = TroubleshootCard::forOutcome(c.status, c.dedicated, c.automatic, c.article);
        const QString prefix = QString::fromLatin1(c.prefix);
        EXPECT_EQ(card.titleKey, prefix + QStringLiteral(".title")) << c.name;
        EXPECT_EQ(card.messageKey, prefix + QStringLiteral(".message")) << c.name;
        EXPECT_EQ(card.primaryKey, prefix + QStringLiteral(".button.primary")) << c.name;
        EXPECT_EQ(card.primary, c.primary) << c.name;
        EXPECT_EQ(card.secondaryKey, c.secondaryKey) << c.name;
        EXPECT_EQ(card.secondary, c.secondary) << c.name;
        EXPECT_EQ(card.result, c.result) << c.name;
        for (const QString& key : {card.titleKey, card.messageKey, card.primaryKey})
            EXPECT_NE(L10n::text(key), key) << c.name << ": no English text for " << key.toStdString();
    }
}

TEST(TroubleshootArticleTest, OnlyAWholeHttpsLinkOnTheServicesSitesIsAnArticle) {
    const WebHostPolicy hosts({QStringLiteral("support.harborlinevpn.com")});
    struct Case {
        const char* text;
        bool article;
    };
    const std::vector<Case> cases{
        {"https://support.harborlinevpn.com/kb/wireguard-fails", true},
        {"HTTPS://support.harborlinevpn.com/kb/x?lang=en", true},
        {"See https://support.harborlinevpn.com/kb/x", false},
        {"https://support.harborlinevpn.com/kb/x and more", false},
        {" https://support.harborlinevpn.com/kb/x", false},
        {"http://support.harborlinevpn.com/kb/x", false},
        {"https://evil.example.com/kb/x", false},
        {"https://support.harborlinevpn.com.evil.example/x", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TroubleshootViewModel::articleLink(QString::fromUtf8(c.text), hosts).has_value(), c.article)
            << c.text;
    }
}

// Members are public so that tables of cases can arrange the fixture.
class TroubleshootScreenTest : public AuthFixture {
public:
    void SetUp() override {
        AuthFixture::SetUp();
        for (const char* name : {ScreenNotificationNames::DismissTroubleshootForUTC,
                                 ScreenNotificationNames::AppShowController,
                                 ScreenNotificationNames::ShowPreferencesWindow,
                                 PreservedPreferences::PasswordChangedNotification}) {
            observations.push_back(center.addObserver(QString::fromLatin1(name), [this](const Notification& n) {
                posted.append(n.name);
                if (const auto* tab = n.objectAs<AppMainTab>())
                    tabs.append(*tab);
                if (const auto pane = ShellNavigation::paneOf(n))
                    panes.push_back(*pane);
            }));
        }
    }
    void TearDown() override {
        screen.reset();
        AuthFixture::TearDown();
    }

    void signIn(const QString& password = QString::fromLatin1(VpnPassword)) {
        User stored = user();
        stored.setVpnUsername(QString::fromLatin1(VpnUsername));
        stored.setUuid(QString::fromLatin1(Uuid));
        stored.setLoginMethod(User::LoginMethod::Email);
        stored.setVpnPassword(password.isEmpty() ? std::nullopt : std::optional<QString>(password));
    }
    void newConnectionAttempt(const QString& id) {
        defaults->set(QString::fromLatin1(AppPreferences::OnGoingConnectionIdKey), id);
    }
    void setAccountStatus(const QString& status) {
        backend->accounts().update(QString::fromLatin1(Uuid), [&status](FakeUser& stored) {
            for (FakeVpnAccount& account : stored.vpnAccounts)
                account.status = status;
        });
    }

    TroubleshootViewController& open(std::optional<AppError> error = std::nullopt) {
        TroubleshootEnvironment environment;
        environment.makeModel = [this] {
            return TroubleshootModel(networking(), user(), preferences(), appPreferences(), tracker(),
                                     AccountSiteLinks::onHost(QStringLiteral("account.example.test")));
        };
        environment.openUrl = [this](const QUrl& url) { opened.append(url); };
        environment.logOut = [this] { ++logOuts; };
        environment.articleHosts = WebHostPolicy({QStringLiteral("support.harborlinevpn.com")});
        environment.center = &center;
        screen = std::make_unique<TroubleshootViewController>(std::move(environment));
        screen->resize(400, 600);
        screen->requestTroubleshoot(QVariantMap{{QStringLiteral("protocol"), QStringLiteral("wireguard")}},
                                    std::move(error));
        screen->show();
        return *screen;
    }

    bool checked() {
        return waitFor([this] { return !screen->viewModel().loading(); });
    }

    std::unique_ptr<TroubleshootViewController> screen;
    std::vector<NotificationCenter::Observation> observations;
    QStringList posted;
    QList<AppMainTab> tabs;
    QList<QUrl> opened;
    int logOuts = 0;
    // The preferences panes asked for.
    std::vector<PreferencesPane> panes;
};

TEST_F(TroubleshootScreenTest, OneCheckPerConnectionAttempt) {
    signIn();
    newConnectionAttempt(QStringLiteral("attempt-1"));
    TroubleshootViewController& pane = open();
    EXPECT_TRUE(pane.viewModel().loading());
    EXPECT_TRUE(pane.loadingIndicator()->isVisible());
    ASSERT_TRUE(checked());
    EXPECT_EQ(backend->requestsTo(kLoginPath).size(), 1);
    const QJsonObject sent = backend->requestsTo(kLoginPath).first().json().object();
    EXPECT_EQ(sent.value(QStringLiteral("username")).toString(), QString::fromLatin1(VpnUsername));

    pane.hide();
    pane.show();
    EXPECT_FALSE(pane.viewModel().loading());
    EXPECT_EQ(backend->requestsTo(kLoginPath).size(), 1);

    newConnectionAttempt(QStringLiteral("attempt-2"));
    pane.hide();
    pane.show();
    ASSERT_TRUE(checked());
    EXPECT_EQ(backend->requestsTo(kLoginPath).size(), 2);
}

TEST_F(TroubleshootScreenTest, WithoutAnyConnectionIdThereIsNoCheck) {
    signIn();
    TroubleshootViewController& pane = open();
    EXPECT_FALSE(pane.viewModel().loading());
    EXPECT_FALSE(pane.viewModel().card().has_value());
    EXPECT_TRUE(backend->requestsTo(kLoginPath).isEmpty());
}

TEST_F(TroubleshootScreenTest, TheAccountsStatusPicksTheCard) {
    struct Case {
        const char* name;
        std::function<void(TroubleshootScreenTest&)> arrange;
        const char* titleKey;
        const char* result;
        bool requestSent;
    };
    const std::vector<Case> cases{
        {"active, automatic protocol on", [](TroubleshootScreenTest&) {}, "troubleshoot.account.active.title",
         "switch", true},
        {"expired", [](TroubleshootScreenTest& t) { t.setAccountStatus(QStringLiteral("expired")); },
         "troubleshoot.account.expired.title", "expired", true},
        {"disabled", [](TroubleshootScreenTest& t) { t.setAccountStatus(QStringLiteral("disabled")); },
         "troubleshoot.account.disabled.title", "disabled", true},
        {"wrong password", [](TroubleshootScreenTest& t) { t.signIn(QStringLiteral("stale")); },
         "troubleshoot.account.invalid.title", "invalid", true},
        {"no stored password", [](TroubleshootScreenTest& t) { t.signIn(QString()); },
         "troubleshoot.account.invalid.title", "invalid", false},
        {"server error", [](TroubleshootScreenTest& t) { t.backend->failWithStatus(kLoginPath, 500); },
         "troubleshoot.network.error.title", nullptr, true},
    };
    int attempt = 0;
    for (const Case& c : cases) {
        signIn();
        setAccountStatus(QStringLiteral("active"));
        c.arrange(*this);
        backend->clearRequests();
        posted.clear();
        const int completions = analytics->count(QStringLiteral("app_complete_troubleshoot"));
        newConnectionAttempt(QStringLiteral("attempt-%1").arg(++attempt));
        TroubleshootViewController& pane = open();
        ASSERT_TRUE(checked()) << c.name;
        EXPECT_EQ(!backend->requestsTo(kLoginPath).isEmpty(), c.requestSent) << c.name;
        EXPECT_EQ(pane.titleLabel()->text(), L10n::text(c.titleKey)) << c.name;
        EXPECT_TRUE(pane.primaryButton()->isVisible()) << c.name;
        if (c.result) {
            ASSERT_EQ(analytics->count(QStringLiteral("app_complete_troubleshoot")), completions + 1) << c.name;
            const QVariantMap properties = *analytics->last(QStringLiteral("app_complete_troubleshoot"));
            EXPECT_EQ(properties.value(QStringLiteral("result")).toString(), QString::fromLatin1(c.result)) << c.name;
            EXPECT_EQ(properties.value(QStringLiteral("protocol")).toString(), QStringLiteral("wireguard")) << c.name;
        } else {
            EXPECT_EQ(analytics->count(QStringLiteral("app_complete_troubleshoot")), completions) << c.name;
        }
        // An expired account is not a changed password.
        EXPECT_FALSE(posted.contains(QString::fromLatin1(PreservedPreferences::PasswordChangedNotification))) << c.name;
        EXPECT_FALSE(preferences().passwordChanged()) << c.name;
        backend->clearScript();
    }
}

TEST_F(TroubleshootScreenTest, TheNetworkErrorCardChecksAgain) {
    signIn();
    backend->failWithStatus(kLoginPath, 503);
    newConnectionAttempt(QStringLiteral("attempt-1"));
    TroubleshootViewController& pane = open();
    ASSERT_TRUE(checked());
    EXPECT_EQ(pane.titleLabel()->text(), L10n::text("troubleshoot.network.error.title"));
    pane.primaryButton()->click();
    EXPECT_TRUE(pane.viewModel().loading());
    ASSERT_TRUE(checked());
    EXPECT_EQ(pane.titleLabel()->text(), L10n::text("troubleshoot.account.active.title"));
    EXPECT_EQ(backend->requestsTo(kLoginPath).size(), 2);
}

TEST_F(TroubleshootScreenTest, AnArticleLinkOffersTheReadButton) {
    signIn();
    preferences().setAutomaticProtocol(false);
    AppError error;
    error.url = QStringLiteral("https://support.harborlinevpn.com/kb/wireguard");
    newConnectionAttempt(QStringLiteral("attempt-1"));
    TroubleshootViewController& pane = open(error);
    ASSERT_TRUE(checked());
    EXPECT_EQ(pane.titleLabel()->text(), L10n::text("troubleshoot.switch.automatic.protocol.title"));
    EXPECT_EQ(pane.secondaryButton()->text(), L10n::text("troubleshoot.account.active.button.tertiary"));
    pane.secondaryButton()->click();
    EXPECT_EQ(opened, QList<QUrl>{QUrl(error.url)});
    EXPECT_EQ(posted, QStringList{QString::fromLatin1(ScreenNotificationNames::DismissTroubleshootForUTC)});
    EXPECT_EQ(analytics->last(QStringLiteral("app_click_cta_troubleshoot"))->value(QStringLiteral("solution")),
              QStringLiteral("contact support"));

    // A link with text around it, or to another site, leaves the earlier article in place.
    for (const char* url : {"Read https://support.harborlinevpn.com/kb/other", "https://elsewhere.example/kb"}) {
        error.url = QString::fromLatin1(url);
        pane.requestTroubleshoot(std::nullopt, error);
        EXPECT_EQ(pane.viewModel().supportArticleURL(), QUrl(QStringLiteral("https://support.harborlinevpn.com/kb/wireguard")));
    }
}

TEST_F(TroubleshootScreenTest, TheButtonsActTrackAndDismiss) {
    signIn();
    newConnectionAttempt(QStringLiteral("attempt-1"));
    TroubleshootViewController& pane = open();
    ASSERT_TRUE(checked());
    struct Case {
        Action action;
        const char* solution; // nullptr: nothing tracked
        bool dismisses;
        std::optional<AppMainTab> tab;
        const char* openedPath; // nullptr: nothing opened
        int logOuts;
        std::optional<PreferencesPane> pane;
    };
    const std::vector<Case> cases{
        {Action::RenewNow, "renew", false, {}, "/applinks/renew", 0, {}},
        {Action::LiveChat, "contact livechat", true, {}, "/", 0, {}},
        {Action::ContactSupport, "contact support", false, {}, "/", 0, {}},
        {Action::Logout, "logout", false, {}, nullptr, 1, {}},
        {Action::SwitchLocation, "switch location", true, AppMainTab::Locations, nullptr, 0, {}},
        {Action::OpenPreferences, "switch protocol", true, {}, nullptr, 0, PreferencesPane::Protocols},
        {Action::Cancel, "cancel", true, {}, nullptr, 0, {}},
        {Action::ReadArticle, nullptr, false, {}, nullptr, 0, {}}, // no article known
    };
    for (const Case& c : cases) {
        posted.clear();
        tabs.clear();
        opened.clear();
        logOuts = 0;
        panes.clear();
        const int clicks = analytics->count(QStringLiteral("app_click_cta_troubleshoot"));
        pane.viewModel().perform(c.action);
        const std::string name = c.solution ? c.solution : "read article";
        if (c.solution) {
            ASSERT_EQ(analytics->count(QStringLiteral("app_click_cta_troubleshoot")), clicks + 1) << name;
            const QVariantMap properties = *analytics->last(QStringLiteral("app_click_cta_troubleshoot"));
            EXPECT_EQ(properties.value(QStringLiteral("solution")).toString(), QString::fromLatin1(c.solution)) << name;
            EXPECT_EQ(properties.value(QStringLiteral("protocol")).toString(), QStringLiteral("wireguard")) << name;
        } else {
            EXPECT_EQ(analytics->count(QStringLiteral("app_click_cta_troubleshoot")), clicks) << name;
        }
        EXPECT_EQ(posted.contains(QString::fromLatin1(ScreenNotificationNames::DismissTroubleshootForUTC)), c.dismisses)
            << name;
        if (c.tab)
            EXPECT_EQ(tabs, QList<AppMainTab>{*c.tab}) << name;
        else
            EXPECT_TRUE(tabs.isEmpty()) << name;
        if (c.openedPath) {
            ASSERT_EQ(opened.size(), 1) << name;
            EXPECT_EQ(opened.first().scheme(), QStringLiteral("https")) << name;
            EXPECT_EQ(opened.first().path(), QString::fromLatin1(c.openedPath)) << name;
        } else {
            EXPECT_TRUE(opened.isEmpty()) << name;
        }
        EXPECT_EQ(logOuts, c.logOuts) << name;
        EXPECT_EQ(panes, c.pane ? std::vector<PreferencesPane>{*c.pane} : std::vector<PreferencesPane>{}) << name;
    }
}

TEST_F(TroubleshootScreenTest, TheRenewalLinkCarriesNoUserName) {
    signIn();
    newConnectionAttempt(QStringLiteral("attempt-1"));
    TroubleshootViewController& pane = open();
    ASSERT_TRUE(checked());
    pane.viewModel().perform(Action::RenewNow);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first().host(), QStringLiteral("account.example.test"));
    const QUrlQuery query(opened.first());
    EXPECT_TRUE(query.queryItemValue(QStringLiteral("sUsername")).isEmpty());
    EXPECT_EQ(query.queryItemValue(QStringLiteral("uuid")), QString::fromLatin1(Uuid));
}

} // namespace
