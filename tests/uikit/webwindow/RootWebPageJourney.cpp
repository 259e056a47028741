// A web page asked for while the program runs as root with Chromium's
// sandbox on (no QTWEBENGINE_DISABLE_SANDBOX, no no-sandbox switch): the
// engine would end the whole program as it starts ("Running as root without
// --no-sandbox is not supported", status 1). A child run of this program,
// with those switches taken from its environment, opens a page in a web
// window through the factory with the engine's module installed, as the
// application does, runs its event loop until the window shows, and asks
// for the page again. It must still be running then, show why there is no
// page, have loaded no engine, and have said so once on its log.
//
// Only as root: skipped otherwise, and then the run ends with status 77,
// which ctest reports as a skip.
#include <GlobalShareContext.h>
#include <L10n.h>
#include <WaitUntil.h>
#include <WebEngineModule.h>
#include <WebEngineSandbox.h>
#include <WebPageErrorView.h>
#include <WebPageWindow.h>
#include <XvfbServer.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

using namespace std::chrono_literals;

constexpr const char* ChildFlag = "--open-a-page-as-root";
// The status that tells ctest the run was skipped (its SKIP_RETURN_CODE).
constexpr int SkippedStatus = 77;
// Never resolves: had the engine started, the load would fail at once.
const QUrl Page(QStringLiteral("https://pages.invalid/mac-faq"));

bool engineMapped() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

// The child: what the window shows goes to standard output, one line each.
int openAPage(int argc, char** argv) {
    GlobalShareContext::reserve();
    QApplication app(argc, argv);
    WebEngineModule::install({QStringLiteral(HV_WEBENGINE_MODULE)}, {});
    WebPageWindow window(QStringLiteral("FAQ"));
    bool pageEnded = false;
    window.load(Page);
    if (WebView* view = window.webView()) {
        QObject::connect(view, &WebView::loadFinished, [&pageEnded] { pageEnded = true; });
        QObject::connect(view, &WebView::loadFailed, [&pageEnded] { pageEnded = true; });
    }
    window.present();
    const bool exposed = QTest::qWaitForWindowExposed(&window, 30000);
    waitUntil([&] { return !window.webView() || pageEnded; }, 60s);
    window.load(Page);
    QCoreApplication::processEvents();
    std::printf("exposed: %s\n", exposed ? "yes" : "no");
    std::printf("engine loaded: %s\n", WebEngineModule::isLoaded() || engineMapped() ? "yes" : "no");
    std::printf("shows: %s\n",
                window.isShowingError() ? qPrintable(window.errorView()->messageLabel()->text()) : "the page");
    std::printf("retry: %s\n", window.errorView()->retryButton()->isVisible() ? "yes" : "no");
    std::fflush(stdout);
    return 0;
}

TEST(RootWebPageJourney, AsRootWithTheSandboxOnAPageSaysWhyAndTheProgramRunsOn) {
    if (getuid() != 0)
        GTEST_SKIP() << "the engine stops only for root, and this suite does not run as root";
    XvfbServer xvfb;
    QString error;
    ASSERT_TRUE(xvfb.start(QStringLiteral("1024x768x24"), 30s, &error)) << error.toStdString();
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QString::fromLatin1(WebEngineSandbox::DisableVariable));
    environment.remove(QString::fromLatin1(WebEngineSandbox::FlagsVariable));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("DISPLAY"), xvfb.display());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    for (const char* variable : {"HOME", "HARBORLINEVPN_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
        environment.insert(QLatin1String(variable), home.filePath(QLatin1String(variable)));

    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(ChildFlag)});
    ASSERT_TRUE(child.waitForStarted(30000)) << child.errorString().toStdString();
    const bool ended = child.waitForFinished(180000);
    if (!ended) {
        child.kill();
        child.waitForFinished(10000);
    }
    const QString output = QString::fromUtf8(child.readAllStandardOutput());
    const QString log = QString::fromUtf8(child.readAllStandardError());
    ASSERT_TRUE(ended) << "the child did not end in time; its log:\n" << log.toStdString();
    ASSERT_EQ(child.exitStatus(), QProcess::NormalExit) << log.toStdString();
    ASSERT_EQ(child.exitCode(), 0) << "the child ended early; its log:\n" << log.toStdString();

    const QStringList lines = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_TRUE(lines.contains(QStringLiteral("exposed: yes"))) << output.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("engine loaded: no"))) << output.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("shows: ") + L10n::text("webpage.root.message"))) << output.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("retry: no"))) << output.toStdString();
    EXPECT_EQ(log.count(QStringLiteral("Chromium's sandbox cannot start for root")), 1) << log.toStdString();
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], ChildFlag) == 0)
            return openAPage(argc, argv);
    }
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    const int result = RUN_ALL_TESTS();
    const ::testing::UnitTest& run = *::testing::UnitTest::GetInstance();
    if (result == 0 && run.successful_test_count() == 0 && run.skipped_test_count() > 0)
        return SkippedStatus;
    return result;
}
