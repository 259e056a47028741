// The about page and the update page as real windows on a virtual X server,
// for a look at them: <build>/screenshots/about-window-xvfb.png and
// update-window-xvfb.png (the update page mid-download).
#include <AboutViewController.h>
#include <AppPalette.h>
#include <BrandMark.h>
#include <MainWindowController.h>
#include <UserDefaults.h>
#include <WidgetPixels.h>
#include <FakeWebView.h>
#include <Screenshot.h>
#include <UpdateViewController.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// Lets the window system map and paint the window.
void settle(QWidget& window) {
    window.show();
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 3000 && !window.isActiveWindow() && !window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

TEST(UpdateAndAboutXvfbJourney, TheAboutWindow) {
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        QApplication::setPalette(AppPalette::make(dark));
        AboutModel::Environment env;
        env.shortVersion = QStringLiteral("3.4.0");
        env.website = QStringLiteral("https://www.harborline.test");
        AboutViewController page(std::move(env));
        page.resize(400, 600);
        settle(page);
        EXPECT_EQ(page.versionLabel()->text(), QStringLiteral("Version 3.4.0"));
        EXPECT_TRUE(page.checkButton()->isVisible());
        EXPECT_FALSE(Screenshot::save(page, dark ? QStringLiteral("about-window-xvfb-dark")
                                                 : QStringLiteral("about-window-xvfb"))
                         .isEmpty());
    }
    QApplication::setPalette(AppPalette::make(false));
}

TEST(UpdateAndAboutXvfbJourney, AboutAndTheWindowIconDrawTheOneMark) {
    AboutViewController page(AboutModel::Environment{});
    page.resize(400, 600);
    settle(page);
    const QLabel* mark = page.markLabel();
    ASSERT_TRUE(mark->isVisible());
    const QImage shownMark = mark->pixmap().toImage();
    const int side = AboutViewController::MarkSize;
    EXPECT_EQ(shownMark.convertToFormat(QImage::Format_ARGB32),
              BrandMark::image(side, shownMark.devicePixelRatio()).convertToFormat(QImage::Format_ARGB32));

    UserDefaults defaults;
    MainWindowController window(nullptr, defaults);
    settle(window);
    const QImage icon = window.windowIcon().pixmap(QSize(64, 64)).toImage();
    ASSERT_EQ(icon.size(), QSize(64, 64));
    EXPECT_EQ(icon.convertToFormat(QImage::Format_ARGB32), BrandMark::image(64, 1.0).convertToFormat(QImage::Format_ARGB32))
        << "the window icon is not the mark";
    // The About mark at the icon's size is the icon: one source.
    EXPECT_TRUE(WidgetPixels::sameShape(BrandMark::image(64, 1.0), icon));
    EXPECT_FALSE(Screenshot::save(window, QStringLiteral("main-window-icon-xvfb")).isEmpty());
}

TEST(UpdateAndAboutXvfbJourney, TheUpdateWindowWhileItDownloads) {
    FakeWebView::install();
    UpdateDownloader::ProgressHandler progress;
    UpdateModel::Environment env;
    env.vpnStatus = [] { return 0; };
    env.downloadPackage = [&progress](UpdateDownloader::ProgressHandler handler, UpdateModel::DownloadCompletion) {
        progress = std::move(handler);
        return QStringLiteral("download-1");
    };
    env.runningVersion = QStringLiteral("3.4.0");
    UpdateViewController page(std::move(env));
    page.model().setAvailableVersion(QStringLiteral("3.5.0"));
    page.resize(400, 600);
    settle(page);
    page.installButton()->click();
    ASSERT_TRUE(progress);
    DownloadProgress done;
    done.completedUnitCount = 42;
    done.totalUnitCount = 100;
    progress(done, 75);
    QCoreApplication::processEvents();
    EXPECT_EQ(page.timeRemainingLabel()->text(), QStringLiteral("About 1 minute, 15 seconds remaining"));
    EXPECT_EQ(page.progressBar()->value(), 420);
    EXPECT_FALSE(Screenshot::save(page, QStringLiteral("update-window-xvfb")).isEmpty());
}

} // namespace
