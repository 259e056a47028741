// The refer-a-friend tab through its widgets against the local fake back
// end: fetching the personal link, a failed fetch, and passing the link on.
#include "AuthFixture.h"
#include <AlertAddresses.h>
#include <ServiceSites.h>

#include <AppMainTab.h>
#include <BackendPaths.h>
#include <BackendReply.h>
#include <DemoAccounts.h>
#include <L10n.h>
#include <ReferFriendViewController.h>
#include <ScreenNotificationNames.h>
#include <ToastPresenter.h>
#include <ToastView.h>

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QUrlQuery>

namespace {

using namespace std::chrono_literals;
using namespace DemoAccounts;

const QString kReferralPath = BackendPaths::api(QStringLiteral("/refer-a-friend/%1").arg(ClientId));

class ReferFriendScreenTest : public AuthFixture {
protected:
    void SetUp() override {
        AuthFixture::SetUp();
        storeSession(QString::fromLatin1(Email), QString::fromLatin1(VpnUsername), QString::fromLatin1(VpnPassword));
        navigation = center.addObserver(QString::fromLatin1(ScreenNotificationNames::AppShowController),
                                        [this](const Notification& n) {
                                            if (const auto* tab = n.objectAs<AppMainTab>())
                                                tabs.append(*tab);
                                        });
    }
    void TearDown() override {
        window.reset();
        AuthFixture::TearDown();
    }

    ReferFriendViewController& open() {
        ReferFriendEnvironment environment;
        environment.makeModel = [this] { return ReferAFriendModel(networking(), preferences(), tracker()); };
        environment.copyToClipboard = [this](const QString& text) { copied.append(text); };
        environment.openUrl = [this](const QUrl& url) { opened.append(url); };
        environment.center = &center;
        window = std::make_unique<QWidget>();
        window->resize(400, 600);
        page = new ReferFriendViewController(std::move(environment), &clock, window.get());
        page->resize(400, 600);
        window->show();
        return *page;
    }

    bool fetched() {
        return waitFor([this] {
            return page->viewModel().referralLink().has_value() || page->viewModel().errorMessage().has_value();
        });
    }

    QString expectedLink() const {
        return backend->accounts().userByEmail(QString::fromLatin1(Email))->referralLink();
    }

    std::unique_ptr<QWidget> window;
    ReferFriendViewController* page = nullptr;
    QStringList copied;
    QList<QUrl> opened;
    QList<AppMainTab> tabs;
    NotificationCenter::Observation navigation;
};

TEST_F(ReferFriendScreenTest, TheLinkIsFetchedShownAndKept) {
    ReferFriendViewController& screen = open();
    ASSERT_TRUE(fetched());
    const QString link = expectedLink();
    ASSERT_FALSE(link.isEmpty());
    EXPECT_EQ(screen.linkField()->text(), link);
    EXPECT_FALSE(screen.errorLabel()->isVisible());
    EXPECT_EQ(defaults->object(QStringLiteral("%1.referralLink").arg(QString::fromLatin1(VpnUsername))).toString(),
              link);
    EXPECT_EQ(analytics->count(QStringLiteral("app_fail_refer_a_friend_invite")), 0);

    const std::optional<QString> message = screen.viewModel().share();
    ASSERT_TRUE(message.has_value());
    EXPECT_TRUE(message->contains(link));
    EXPECT_EQ(analytics->count(QStringLiteral("app_click_refer_a_friend")), 1);
    const QVariantMap properties = *analytics->last(QStringLiteral("app_click_refer_a_friend"));
    EXPECT_EQ(properties.value(QStringLiteral("selected_interface_screen")).toString(), QStringLiteral("Refer a friend"));
    EXPECT_EQ(properties.value(QStringLiteral("selected_interface")).toString(), QStringLiteral("Share button"));
    EXPECT_EQ(properties.value(QStringLiteral("initiated_by")).toString(), QStringLiteral("User"));
}

TEST_F(ReferFriendScreenTest, AFailedFetchIsShownAndReported) {
    struct Case {
        const char* name;
        std::function<void(FakeBackend&)> script;
    };
    const std::vector<Case> cases{
        {"link under another key",
         [](FakeBackend& b) {
             b.replyWith(kReferralPath, BackendReply::envelope(QJsonObject{{QStringLiteral("url"), QStringLiteral("x")}}));
         }},
        {"server error", [](FakeBackend& b) { b.failWithStatus(kReferralPath, 500); }},
        {"error envelope", [](FakeBackend& b) { b.failWithCode(kReferralPath, 403, QStringLiteral("<b>Nope</b>")); }},
    };
    int failures = 0;
    for (const Case& c : cases) {
        c.script(*backend);
        ReferFriendViewController& screen = open();
        ASSERT_TRUE(fetched()) << c.name;
        EXPECT_FALSE(screen.viewModel().referralLink().has_value()) << c.name;
        EXPECT_TRUE(screen.errorLabel()->isVisible()) << c.name;
        EXPECT_EQ(screen.errorLabel()->textFormat(), Qt::PlainText) << c.name;
        ASSERT_EQ(analytics->count(QStringLiteral("app_fail_refer_a_friend_invite")), ++failures) << c.name;
        const QVariantMap properties = *analytics->last(QStringLiteral("app_fail_refer_a_friend_invite"));
        EXPECT_EQ(properties.value(QStringLiteral("reason")).toString(), screen.errorLabel()->text()) << c.name;
        EXPECT_TRUE(properties.contains(QStringLiteral("code"))) << c.name;
        backend->clearScript();
    }
}

TEST_F(ReferFriendScreenTest, AFailureAfterALinkKeepsTheLink) {
    ReferFriendViewController& screen = open();
    ASSERT_TRUE(fetched());
    backend->failWithStatus(kReferralPath, 500);
    window->hide();
    window->show();
    ASSERT_TRUE(waitFor([&screen] { return screen.viewModel().errorMessage().has_value(); }));
    EXPECT_EQ(screen.linkField()->text(), expectedLink());
}

// The failure is over once a link arrives: its line goes.
TEST_F(ReferFriendScreenTest, ALinkAfterAFailureClearsTheError) {
    struct Case {
        const char* name;
        std::function<void(FakeBackend&)> fail;
    };
    const std::vector<Case> cases{
        {"server error", [](FakeBackend& b) { b.failWithStatus(kReferralPath, 500); }},
        {"error envelope", [](FakeBackend& b) { b.failWithCode(kReferralPath, 403, QStringLiteral("Nope")); }},
    };
    for (const Case& c : cases) {
        c.fail(*backend);
        ReferFriendViewController& screen = open();
        ASSERT_TRUE(fetched()) << c.name;
        ASSERT_TRUE(screen.errorLabel()->isVisible()) << c.name;
        window->hide();
        window->show();
        ASSERT_TRUE(waitFor([&screen] { return screen.viewModel().referralLink().has_value(); })) << c.name;
        EXPECT_EQ(screen.linkField()->text(), expectedLink()) << c.name;
        EXPECT_FALSE(screen.viewModel().errorMessage().has_value()) << c.name;
        EXPECT_FALSE(screen.errorLabel()->isVisible()) << c.name;
        backend->clearScript();
    }
}

TEST_F(ReferFriendScreenTest, WithoutALinkTheButtonsFallBackToTheWebsite) {
    backend->failWithStatus(kReferralPath, 500);
    ReferFriendViewController& screen = open();
    ASSERT_TRUE(fetched());

    screen.shareButton()->click();
    EXPECT_EQ(screen.shareMenu(), nullptr);
    EXPECT_EQ(analytics->count(QStringLiteral("app_click_refer_a_friend")), 1);

    screen.copyButton()->click();
    EXPECT_EQ(copied, QStringList{AlertAddresses::websiteHome()});
    auto* toast = window->findChild<ToastView*>();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->geometry(), QRect((400 - 200) / 2, 600 - 20 - 40, 200, 40));
    clock.advance(ToastPresenter::FadeDuration + ReferFriendViewController::ToastDuration +
                  ToastPresenter::FadeDuration + 50ms);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->findChild<ToastView*>(), nullptr);

    screen.emailButton()->click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first().scheme(), QStringLiteral("mailto"));
    EXPECT_TRUE(opened.first().path().isEmpty()) << "no recipient";
    const QUrlQuery mail(opened.first());
    EXPECT_EQ(mail.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
              QString::fromLatin1(ReferFriendViewModel::EmailSubject));
    EXPECT_EQ(mail.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
              QString::fromLatin1(ReferFriendViewModel::EmailBody) + ServiceSites::fromBundle().origin(ServiceSites::Site::Website));
}

// A link holding "&" or "?" must not add recipients or fields to the mail.
TEST_F(ReferFriendScreenTest, TheInvitationCarriesTheLinkAsOneField) {
    const QString link = QStringLiteral("https://www.harborlinevpn.com/r/abc?x=1&cc=boss@example.com");
    backend->replyWith(kReferralPath, BackendReply::envelope(QJsonObject{{QStringLiteral("referral_link"), link}}));
    ReferFriendViewController& screen = open();
    ASSERT_TRUE(fetched());
    screen.emailButton()->click();
    ASSERT_EQ(opened.size(), 1);
    const QUrlQuery mail(opened.first());
    EXPECT_FALSE(mail.hasQueryItem(QStringLiteral("cc")));
    EXPECT_EQ(mail.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
              QString::fromLatin1(ReferFriendViewModel::EmailBody) + link);
}

TEST_F(ReferFriendScreenTest, AnEmptyLinkIsKeptButNotShared) {
    backend->replyWith(kReferralPath, BackendReply::envelope(QJsonObject{{QStringLiteral("referral_link"), QString()}}));
    ReferFriendViewController& screen = open();
    ASSERT_TRUE(fetched());
    EXPECT_EQ(screen.viewModel().referralLink(), QString());
    EXPECT_FALSE(screen.viewModel().share().has_value());
    screen.copyButton()->click();
    EXPECT_EQ(copied, QStringList{QString()});
}

TEST_F(ReferFriendScreenTest, TheShareMenuCopiesOrMailsTheLink) {
    ReferFriendViewController& screen = open();
    ASSERT_TRUE(fetched());
    screen.shareButton()->click();
    ASSERT_NE(screen.shareMenu(), nullptr);
    const QList<QAction*> actions = screen.shareMenu()->actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions.at(0)->text(), L10n::text("refer.a.friend.sharing.copylink"));
    actions.at(0)->trigger();
    EXPECT_EQ(copied, QStringList{expectedLink()});
    EXPECT_EQ(window->findChild<ToastView*>(), nullptr) << "the menu's copy shows no toast";
    actions.at(1)->trigger();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first().scheme(), QStringLiteral("mailto"));
    screen.shareMenu()->close();
}

TEST_F(ReferFriendScreenTest, LearnMoreAndBack) {
    ReferFriendViewController& screen = open();
    emit screen.learnMoreLabel()->linkActivated(QStringLiteral("learn"));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first().host(), QUrl(AlertAddresses::membersHome()).host());
    EXPECT_TRUE(QUrlQuery(opened.first()).hasQueryItem(QStringLiteral("utm_source")));
    screen.backButton()->click();
    EXPECT_EQ(tabs, QList<AppMainTab>{AppMainTab::Dashboard});
}

} // namespace
