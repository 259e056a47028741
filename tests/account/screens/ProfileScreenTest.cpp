// The Profile tab through its widgets against the local fake back end:
// the fields of a profile reply, the copy button and its toast, sign-out,
// switching accounts and the port-forwarding add-on sheet.
#include "AuthFixture.h"
#include "RecordingAlertPresenter.h"

#include <AccountAlerts.h>
#include <AddonDialog.h>
#include <AppPalette.h>
#include <AssetCatalog.h>
#include <BackendPaths.h>
#include <BackendReply.h>
#include <DemoAccounts.h>
#include <FakeWebView.h>
#include <L10n.h>
#include <ProfileViewController.h>
#include <Screenshot.h>
#include <ToastView.h>

#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>

namespace {

using namespace std::chrono_literals;
using namespace DemoAccounts;

const QString kProfilePath = BackendPaths::api("/user/profile");

class ProfileScreenTest : public AuthFixture {
protected:
    void SetUp() override {
        AuthFixture::SetUp();
        FakeWebView::install();
        presenter = std::make_shared<RecordingAlertPresenter>();
        AlertEnvironment environment;
        environment.openUrl = [this](const QUrl& url) { opened.append(url); };
        environment.logOut = [this] { ++logOuts; };
        environment.makeEventTracker = [this] { return tracker(); };
        AlertEnvironment::setShared(std::move(environment));
    }
    void TearDown() override {
        window.reset();
        AlertEnvironment::setShared({});
        WebViewFactory::setMaker(nullptr);
        AuthFixture::TearDown();
    }

    ProfileViewController& open() {
        ProfileViewEnvironment environment;
        environment.makeModel = [this] {
            return std::make_unique<ProfileModel>(networking(), user(), tracker(), preferences(), userAuthentication(),
                                                  AccountSiteLinks::onHost(QStringLiteral("account.example.test")));
        };
        environment.copyToClipboard = [this](const QString& text) { copied.append(text); };
        environment.openUrl = [this](const QUrl& url) { opened.append(url); };
        environment.openAddonSheet = [](const QUrl& url, QWidget* anchor, const WebHostPolicy& hosts,
                                        std::function<void(int)> ended) -> QWidget* {
            return AddonDialog::beginSheet(url, anchor, hosts, std::move(ended));
        };
        environment.center = &center;
        environment.clock = &clock;
        window = std::make_unique<QWidget>();
        window->resize(400, 600);
        auto* page = new ProfileViewController(std::move(environment), presenter,
                                               WebHostPolicy({QStringLiteral("account.example.test")}), window.get());
        page->resize(400, 600);
        window->show();
        return *page;
    }

    void loaded(ProfileViewController& page) {
        ASSERT_TRUE(waitFor([&page] { return !page.viewModel().loadingProfile(); }));
    }

    void scriptProfile(const std::function<void(QJsonObject&)>& change) {
        QJsonObject json = backend->accounts().userByEmail(QString::fromLatin1(Email))->profileJson();
        change(json);
        backend->replyWith(kProfilePath, BackendReply::wrapped(json));
    }

    std::shared_ptr<RecordingAlertPresenter> presenter;
    std::unique_ptr<QWidget> window;
    QStringList copied;
    QList<QUrl> opened;
    int logOuts = 0;
};

TEST_F(ProfileScreenTest, ShowsTheFieldsOfTheProfileReply) {
    storeSession(QString::fromLatin1(Email), QString::fromLatin1(VpnUsername), QString::fromLatin1(VpnPassword));
    scriptProfile([](QJsonObject& json) {
        json.insert(QStringLiteral("client_type"), QStringLiteral("paid plan"));
        json.insert(QStringLiteral("billing_cycle"), QStringLiteral("ANNUALLY"));
        json.insert(QStringLiteral("expiry_date"), QStringLiteral("2031-01-31"));
        json.insert(QStringLiteral("addons"),
                    QJsonArray{QJsonObject{{QStringLiteral("title"), QStringLiteral("Port <b>Forwarding</b>")},
                                           {QStringLiteral("expiry"), QStringLiteral("2030-03-05")},
                                           {QStringLiteral("status"), QStringLiteral("active")}}});
    });
    ProfileViewController& page = open();
    EXPECT_TRUE(page.viewModel().loadingProfile());
    loaded(page);
    EXPECT_EQ(page.emailLabel()->text(), QString::fromLatin1(Email));
    EXPECT_EQ(page.usernameLabel()->text(), QString::fromLatin1(VpnUsername));
    EXPECT_EQ(page.subscriptionTypeLabel()->text(), QStringLiteral("Paid Plan"));
    EXPECT_EQ(page.subscriptionStatusLabel()->text(), QStringLiteral("Active"));
    EXPECT_EQ(page.billingCycleLabel()->text(), QStringLiteral("Annually"));
    EXPECT_EQ(page.expiryLabel()->text(), profileDisplayDate(QStringLiteral("2031-01-31")));
    EXPECT_EQ(page.lblExpire()->text(), L10n::text("profile.expires.on"));
    EXPECT_TRUE(page.addonBottomView()->isVisible());
    EXPECT_EQ(page.lblAddonTitle()->text(), QStringLiteral("Port <b>Forwarding</b>"));
    EXPECT_EQ(page.lblAddonTitle()->textFormat(), Qt::PlainText);
    EXPECT_TRUE(page.lblAddonExpiry()->text().startsWith(L10n::text("profile.addon.expires.on")));
    EXPECT_TRUE(page.copyButton()->isVisible());
    Screenshot::save(*window, "profile-page");
}

TEST_F(ProfileScreenTest, AnExpiredAccountAndAddonShowInTheErrorColour) {
    struct Case {
        const char* status;
        const char* addonStatus;
        bool expiredCaption;
        bool addonExpired;
    };
    const Case cases[] = {{"expired", "EXPIRED", true, true}, {"Expired", "active", false, false}};
    storeSession(QString::fromLatin1(Email), QString::fromLatin1(VpnUsername), QString::fromLatin1(VpnPassword));
    for (const auto& c : cases) {
        scriptProfile([&c](QJsonObject& json) {
            json.insert(QStringLiteral("status"), QString::fromLatin1(c.status));
            json.insert(QStringLiteral("expiry_date"), QStringLiteral("31/01/2031"));
            json.insert(QStringLiteral("addons"),
                        QJsonArray{QJsonObject{{QStringLiteral("title"), QStringLiteral("Dedicated IP")},
                                               {QStringLiteral("expiry"), QStringLiteral("2024-03-05")},
                                               {QStringLiteral("status"), QString::fromLatin1(c.addonStatus)}}});
        });
        ProfileViewController& page = open();
        loaded(page);
        EXPECT_EQ(page.lblExpire()->text(),
                  L10n::text(c.expiredCaption ? "profile.account.expired" : "profile.expires.on"))
            << c.status;
        EXPECT_EQ(page.lblExpire()->property("colorName").toString(),
                  QString::fromLatin1(c.expiredCaption ? "Error" : "TabText"));
        EXPECT_EQ(page.expiryLabel()->text(), QStringLiteral("31/01/2031")) << "a date in another form shows as received";
        EXPECT_EQ(page.lblAddonExpiry()->property("colorName").toString(),
                  QString::fromLatin1(c.addonExpired ? "Error" : "TabText"));
        EXPECT_TRUE(page.lblAddonExpiry()->text().startsWith(
            L10n::text(c.addonExpired ? "profile.addon.expired" : "profile.addon.expires.on")));
    }
}

TEST_F(ProfileScreenTest, AnEmptyAddonListHidesTheAddonViews) {
    storeSession(QString::fromLatin1(Email), QString::fromLatin1(VpnUsername), QString::fromLatin1(VpnPassword));
    scriptProfile([](QJsonObject& json) { json.insert(QStringLiteral("addons"), QJsonArray{}); });
    ProfileViewController& page = open();
    loaded(page);
    EXPECT_FALSE(page.addonBottomView()->isVisible());
}

TEST_F(ProfileScreenTest, WithoutAnyAccountOnlyPlaceholdersAndNoRequest) {
    ProfileViewController& page = open();
    EXPECT_FALSE(page.viewModel().loadingProfile());
    EXPECT_EQ(page.emailLabel()->text(), QStringLiteral("---"));
    EXPECT_FALSE(page.copyButton()->isVisible());
    EXPECT_EQ(backend->requestCount(), 0);
}

TEST_F(ProfileScreenTest, CopyingTheUsernameShowsTheToastAndTheLabelForOneSecond) {
    storeSession(QString::fromLatin1(Email), QString::fromLatin1(VpnUsername), QString::fromLatin1(VpnPassword));
    ProfileViewController& page = open();
    loaded(page);
    page.copyButton()->click();
    EXPECT_EQ(copied, QStringList{QString::fromLatin1(VpnUsername)});
    EXPECT_TRUE(page.copiedLabel()->isVisible());
    EXPECT_NE(window->findChild<ToastView*>(), nullptr);
    clock.advance(600ms);
    page.copyButton()->click();
    EXPECT_EQ(copied.size(), 2);
    clock.advance(400ms);
    EXPECT_FALSE(page.copiedLabel()->isVisible()) << "the label lasts one second from the first click";
}

TEST_F(ProfileScreenTest, SignOutAsksFirstAndYesRunsTheSignOutFlow) {
    storeSession(QString::fromLatin1(Email), QString::fromLatin1(VpnUsername), QString::fromLatin1(VpnPassword));
    ProfileViewController& page = open();
    page.logoutButton()->click();
    ASSERT_EQ(presenter->shown.size(), 1u);
    EXPECT_EQ(presenter->shown.front().title, AccountAlerts().logoutConfirmation().title);
    EXPECT_EQ(logOuts, 0);
    presenter->shown.front().respond(AlertDescription::FirstButton);
    EXPECT_EQ(logOuts, 1);
}

TEST_F(ProfileScreenTest, SwitchAccountAsksTheShellForThePicker) {
    storeSession(QString::fromLatin1(MultiEmail), QString::fromLatin1(MultiVpnUsername),
                 QString::fromLatin1(MultiVpnPassword));
    int asked = 0;
    auto observation = center.addObserver(QString::fromLatin1(AccountAlerts::ShowVPNAccountsNotification),
                                          [&asked](const Notification&) { ++asked; });
    ProfileViewController& page = open();
    loaded(page);
    EXPECT_TRUE(page.switchUserButton()->isVisible());
    page.switchUserButton()->click();
    EXPECT_EQ(asked, 1);
}

TEST_F(ProfileScreenTest, TheAddonSheetsGetOpensTheSignedBuyingPageOnTheAccountSite) {
    storeSession(QString::fromLatin1(Email), QString::fromLatin1(VpnUsername), QString::fromLatin1(VpnPassword));
    ProfileViewController& page = open();
    loaded(page);
    page.portForwardingButton()->click();
    auto* sheet = qobject_cast<AddonDialog*>(page.addonSheet());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->addonURL.host(), QStringLiteral("account.example.test"));
    EXPECT_EQ(sheet->addonURL.path(), QStringLiteral("/applinks/addon-details"));
    EXPECT_TRUE(sheet->addonURL.query().contains(QStringLiteral("addon=port-forwarding")));
    sheet->getButton()->click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.front().host(), QStringLiteral("account.example.test"));
    EXPECT_EQ(opened.front().path(), QStringLiteral("/applinks/get-port-forwarding-addon"));
    EXPECT_TRUE(analytics->names().contains(QStringLiteral("app_click_addon")));
}

TEST(ProfileLinks, TheBuildsAccountSiteLinksNameTheirHost) {
    const AccountSiteLinks links = AccountSiteLinks::fromBundle();
    for (const QUrl& link : {links.portForwardingAddon, links.updatePaymentInfo}) {
        EXPECT_EQ(link.scheme(), QStringLiteral("https"));
        EXPECT_FALSE(link.host().isEmpty()) << link.toString().toStdString();
    }
}

// The captions kept the colours of the appearance the page was built in:
// after Dark, then Light, they stayed pale on the light page.
TEST_F(ProfileScreenTest, TheCaptionsFollowAnAppearanceChange) {
    storeSession(QString::fromLatin1(Email), QString::fromLatin1(VpnUsername), QString::fromLatin1(VpnPassword));
    const QPalette before = QApplication::palette();
    ProfileViewController& page = open();
    loaded(page);
    for (const bool isDark : {true, false}) {
        SCOPED_TRACE(isDark ? "to dark" : "to light");
        // As the appearance setting applies it; widgets hear of it from the
        // event loop.
        QApplication::setPalette(AppPalette::make(isDark));
        QCoreApplication::processEvents();
        for (const QLabel* label : {page.lblExpire(), page.expiryLabel()}) {
            const QString name = label->property("colorName").toString();
            ASSERT_FALSE(name.isEmpty()) << label->objectName().toStdString();
            EXPECT_EQ(label->palette().color(QPalette::WindowText), AssetCatalog::main().color(name, isDark))
                << label->objectName().toStdString();
        }
    }
    QApplication::setPalette(before);
}

} // namespace
