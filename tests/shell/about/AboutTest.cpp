#include "AboutViewController.h"
#include "ManualUpdateCheck.h"

#include "Screenshot.h"
#include "ShellFixture.h"

#include <HarborlineVPNService.h>
#include <L10n.h>
#include <ShellNavigation.h>

#include <QLabel>
#include <QPushButton>
#include <QUrlQuery>

namespace {

// The about page over the fake back end: the real version request, the
// alerts recorded.
class AboutTest : public ShellFixture {
protected:
    AboutModel::Environment environment() {
        AboutModel::Environment env;
        env.shortVersion = QStringLiteral("3.4.0");
        env.website = QStringLiteral("https://www.harborline.test");
        env.openUrl = [this](const QUrl& url) { opened.append(url); };
        env.updateCheck = ManualUpdateCheck::Environment::makeDefault(presenter, client.get());
        env.updateCheck.vpnStatus = [this] { return vpnStatus; };
        env.center = &center;
        return env;
    }
    int versionRequests() const {
        return backend->requestsTo(QStringLiteral("/app/latest/version/mac")).size();
    }

    NotificationCenter center;
    int vpnStatus = 0;
    QList<QUrl> opened;
};

TEST_F(AboutTest, ThePageShowsTheVersionAndItsButtonsNavigateAndOpenTheAboutPage) {
    AboutViewController page(environment());
    EXPECT_EQ(page.versionLabel()->text(), QStringLiteral("Version 3.4.0"));

    std::optional<AppMainTab> shown;
    const auto observation = center.addObserver(QString::fromLatin1(ScreenNotificationNames::AppShowController),
                                                [&](const Notification& n) { shown = ShellNavigation::tabOf(n); });
    page.backButton()->click();
    EXPECT_EQ(shown, AppMainTab::Dashboard);

    page.readMoreButton()->click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first().host(), QStringLiteral("www.harborline.test"));
    EXPECT_EQ(opened.first().path(), QStringLiteral("/about-us/"));
    EXPECT_EQ(QUrlQuery(opened.first()).queryItemValue(QStringLiteral("platform")), QStringLiteral("mac"));

    page.resize(400, 600);
    page.show();
    Screenshot::save(page, QStringLiteral("about-window"));
}

TEST_F(AboutTest, WhileATunnelIsUpOrComingUpTheCheckOnlyWarns) {
    AboutModel model(environment());
    for (const int status : {2, 3}) {
        vpnStatus = status;
        presenter->shown.clear();
        model.checkForUpdate();
        EXPECT_EQ(presenter->titles(), QStringList{QStringLiteral("Warning")}) << status;
    }
    EXPECT_EQ(versionRequests(), 0);
}

TEST_F(AboutTest, AnAnsweredCheckLeavesTheResultToTheRoutingScreen) {
    backend->setLatestVersion(QStringLiteral("3.5.0"), QStringLiteral("https://harborline.test/notes"));
    bool responded = false;
    const auto observation = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(HarborlineVPNService::VersionCheckApiRespondedNotification),
        [&](const Notification& n) {
            const auto* response = n.objectAs<HarborlineVPNService::VersionCheckResponse>();
            responded = response && !response->silent;
        });
    AboutModel model(environment());
    model.checkForUpdate();
    EXPECT_EQ(presenter->titles(), QStringList{L10n::text("update.check.alert.title")});
    ASSERT_NE(presenter->shown.front().accessory, nullptr);
    ASSERT_TRUE(waitFor([&] { return responded; }));
    EXPECT_EQ(presenter->dismissals, 0);
    EXPECT_EQ(presenter->shown.size(), 1u);
}

// A request that fails is not an "up to date" answer.
TEST_F(AboutTest, AFailedCheckClosesTheSheetAndSaysItCouldNotCheck) {
    backend->failWithStatus(QStringLiteral("/app/latest/version/mac"), 503, FakeBackend::Always);
    AboutModel model(environment());
    model.checkForUpdate();
    ASSERT_TRUE(waitFor([&] { return presenter->shown.size() == 2; }));
    EXPECT_EQ(presenter->dismissals, 1);
    EXPECT_EQ(presenter->titles().last(), L10n::text("update.check.failed.title"));
    EXPECT_NE(presenter->titles().last(), L10n::text("update.upto-date.alert.title"));
}

} // namespace
