#include "UpdateViewController.h"

#include "FakeWebView.h"
#include "Screenshot.h"
#include "ShellFixture.h"

#include <L10n.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

// The update page's widget driven by its buttons, over the fake back end.
class UpdateViewControllerTest : public ShellFixture {
protected:
    UpdateViewControllerTest() {
        FakeWebView::install();
        UpdateModel::Environment env = UpdateModel::Environment::makeDefault(presenter, client.get());
        env.vpnStatus = [] { return 0; };
        env.openPackage = [this](const QUrl& url) {
            opened.append(url);
            return true;
        };
        env.terminate = [this] { ++terminations; };
        env.track = [](AnalyticsEvent, const QVariantMap&) {};
        env.center = &center;
        page = std::make_unique<UpdateViewController>(std::move(env));
        page->model().setAvailableVersion(QStringLiteral("3.5.0"));
        page->model().setReleaseNote(QStringLiteral("https://harborline.test/release-notes/mac"));
        page->resize(400, 600);
    }

    NotificationCenter center;
    QList<QUrl> opened;
    int terminations = 0;
    std::unique_ptr<UpdateViewController> page;
};

TEST_F(UpdateViewControllerTest, InstallNowDownloadsShowsProgressAndHandsOverTheVerifiedPackage) {
    page->show();
    ASSERT_NE(FakeWebView::last(), nullptr);
    EXPECT_EQ(FakeWebView::last()->loads(), QList<QUrl>{QUrl(QStringLiteral("https://harborline.test/release-notes/mac"))});
    EXPECT_FALSE(page->progressBar()->isVisible());
    EXPECT_FALSE(page->cancelButton()->isVisible());

    QStringList remaining;
    QObject::connect(&page->model(), &UpdateModel::changed,
                     [&] { remaining.append(page->timeRemainingLabel()->text()); });
    page->installButton()->click();
    EXPECT_EQ(page->timeRemainingLabel()->text(), L10n::text("update.time.calculating"));
    EXPECT_TRUE(page->progressBar()->isVisible());
    EXPECT_TRUE(page->cancelButton()->isVisible());
    EXPECT_FALSE(page->installButton()->isVisible());
    EXPECT_LE(page->sizeHint().width(), 400);
    Screenshot::save(*page, QStringLiteral("update-window-downloading"));

    ASSERT_TRUE(waitFor([&] { return !page->model().downloading(); }));
    // The label followed the download's reports.
    EXPECT_GE(remaining.size(), 2);
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(terminations, 1);
    EXPECT_FALSE(page->progressBar()->isVisible());
}

TEST_F(UpdateViewControllerTest, ABadSignatureLeavesThePageWithAnErrorAndNoHandOff) {
    backend->setPackageSignature(AssetRoutes::PackageSignature::Wrong);
    page->show();
    page->installButton()->click();
    ASSERT_TRUE(waitFor([&] { return !page->model().downloading(); }));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(terminations, 0);
    EXPECT_TRUE(page->installButton()->isVisible());
    EXPECT_FALSE(page->cancelButton()->isVisible());
    EXPECT_EQ(presenter->titles(), QStringList{L10n::text("update.download.failed.title")});
}

TEST_F(UpdateViewControllerTest, CancelStopsTheDownloadQuietly) {
    backend->delay(QStringLiteral("/macOS/HarborlineVPN.pkg"), std::chrono::milliseconds(2000));
    page->show();
    page->installButton()->click();
    ASSERT_TRUE(backend->waitForRequests(1));
    page->cancelButton()->click();
    ASSERT_TRUE(waitFor([&] { return !page->model().downloading(); }));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(presenter->shown.empty());
}

} // namespace
