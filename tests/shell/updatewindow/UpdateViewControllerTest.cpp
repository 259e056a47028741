#include "UpdateViewController.h"

#include "FakeWebView.h"
#include "RecordingPackageOpener.h"
#include "Screenshot.h"
#include "ShellFixture.h"

#include <L10n.h>
#include <WebPageErrorView.h>
#include <WebPageWindow.h>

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
        env.installer = installer;
        env.keptPackagesFolder = home->filePath(QStringLiteral("UserDownloads"));
        env.terminate = [this] { ++terminations; };
        env.track = [](AnalyticsEvent, const QVariantMap&) {};
        env.center = &center;
        page = std::make_unique<UpdateViewController>(std::move(env), nullptr,
                                                      WebHostPolicy({QStringLiteral("harborline.test")}));
        page->model().setAvailableVersion(QStringLiteral("3.5.0"));
        page->model().setReleaseNote(QStringLiteral("https://harborline.test/release-notes/mac"));
        page->resize(400, 600);
    }

    NotificationCenter center;
    std::shared_ptr<RecordingPackageOpener> installer = std::make_shared<RecordingPackageOpener>();
    int terminations = 0;
    std::unique_ptr<UpdateViewController> page;
};

TEST_F(UpdateViewControllerTest, TheReleaseNotesOpenInAWindowOfTheirOwnOnlyWhenAskedFor) {
    page->show();
    // The page holds no web view, and none is made until the notes are asked for.
    EXPECT_EQ(page->findChild<WebView*>(), nullptr);
    EXPECT_EQ(page->releaseNotesWindow(), nullptr);
    ASSERT_TRUE(page->releaseNotesButton()->isVisible());

    page->releaseNotesButton()->click();
    WebPageWindow* notes = page->releaseNotesWindow();
    ASSERT_NE(notes, nullptr);
    EXPECT_TRUE(notes->isWindow());
    EXPECT_TRUE(notes->isVisible());
    ASSERT_NE(FakeWebView::last(), nullptr);
    EXPECT_EQ(FakeWebView::last()->window(), notes);
    EXPECT_EQ(FakeWebView::last()->loads(), QList<QUrl>{QUrl(QStringLiteral("https://harborline.test/release-notes/mac"))});

    page->model().setReleaseNote(QString());
    EXPECT_FALSE(page->releaseNotesButton()->isVisible());
}

// The release notes may show only https pages of the service's hosts; a
// link elsewhere is not loaded in the window.
TEST_F(UpdateViewControllerTest, TheReleaseNotesWindowKeepsToTheServicesHosts) {
    page->show();
    page->releaseNotesButton()->click();
    FakeWebView* web = FakeWebView::last();
    ASSERT_NE(web, nullptr);
    const struct {
        const char* url;
        WebView::NavigationType type;
        bool allowed;
    } cases[] = {
        {"https://harborline.test/release-notes/mac/3.5.0", WebView::NavigationType::Redirect, true},
        {"http://harborline.test/release-notes/mac", WebView::NavigationType::Redirect, false},
        {"https://elsewhere.example.org/", WebView::NavigationType::Redirect, false},
        {"https://elsewhere.example.org/", WebView::NavigationType::LinkClicked, false},
        {"file:///etc/passwd", WebView::NavigationType::Other, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(web->navigate(QUrl(QString::fromLatin1(c.url)), c.type), c.allowed) << c.url;
}

// Release notes at an address the window may not show: the window says the
// page cannot be shown here instead of opening blank.
TEST_F(UpdateViewControllerTest, ReleaseNotesElsewhereSayTheyCannotBeShownHere) {
    page->model().setReleaseNote(QStringLiteral("https://elsewhere.example.org/release-notes/mac"));
    page->show();
    page->releaseNotesButton()->click();
    WebPageWindow* notes = page->releaseNotesWindow();
    ASSERT_NE(notes, nullptr);
    EXPECT_TRUE(notes->isVisible());
    EXPECT_EQ(notes->webView(), nullptr);
    EXPECT_TRUE(notes->isShowingError());
    EXPECT_TRUE(notes->errorView()->isRefused());
    EXPECT_TRUE(notes->errorView()->isVisible());
    EXPECT_EQ(notes->errorView()->messageLabel()->text(), L10n::text("webpage.refused.message"));
    Screenshot::save(*notes, QStringLiteral("release-notes-refused"));
}

TEST_F(UpdateViewControllerTest, InstallNowDownloadsShowsProgressAndHandsOverTheVerifiedPackage) {
    page->show();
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
    ASSERT_TRUE(waitFor([&] { return terminations == 1; }));
    EXPECT_EQ(installer->paths.size(), 1);
    EXPECT_FALSE(page->progressBar()->isVisible());
}

TEST_F(UpdateViewControllerTest, ABadSignatureLeavesThePageWithAnErrorAndNoHandOff) {
    backend->setPackageSignature(AssetRoutes::PackageSignature::Wrong);
    page->show();
    page->installButton()->click();
    ASSERT_TRUE(waitFor([&] { return !page->model().downloading(); }));
    EXPECT_TRUE(installer->paths.isEmpty());
    EXPECT_EQ(terminations, 0);
    EXPECT_TRUE(page->installButton()->isVisible());
    EXPECT_FALSE(page->cancelButton()->isVisible());
    EXPECT_EQ(presenter->titles(), QStringList{L10n::text("update.download.failed.title")});
}

TEST_F(UpdateViewControllerTest, CancelStopsTheDownloadQuietly) {
    backend->delay(QStringLiteral("/linux/harborlinevpn.deb"), std::chrono::milliseconds(2000));
    page->show();
    page->installButton()->click();
    ASSERT_TRUE(backend->waitForRequests(1));
    page->cancelButton()->click();
    ASSERT_TRUE(waitFor([&] { return !page->model().downloading(); }));
    EXPECT_TRUE(installer->paths.isEmpty());
    EXPECT_TRUE(presenter->shown.empty());
}

} // namespace
