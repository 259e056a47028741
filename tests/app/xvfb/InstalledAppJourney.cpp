// The installed program on a real X server: a virtual one (Xvfb) of the
// test's own, a private session bus, a private home and the fake back end.
// The program reports its first painted window; the test grabs that window
// from the X server and saves it as <build>/screenshots/installed-first-window.png.
#include "FirstPaintLaunch.h"
#include "PrivateSessionBus.h"
#include "Screenshot.h"
#include "XvfbServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

#include <sys/wait.h>

namespace {

XvfbServer* g_xvfb = nullptr;

QString installed(const char* relative) {
    return QStringLiteral(HV_JOURNEY_PREFIX "/") + QLatin1String(relative);
}

// The fake back end from the installed tree, and the variables it prints
// for the application.
class InstalledFakeBackend {
public:
    bool start(const QString& caFile, QString* error) {
        m_process.setProgram(installed("bin/harborline-fake-backend"));
        m_process.setArguments({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--ca-file"), caFile});
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        const QDeadlineTimer deadline(30000);
        while (!m_environment.contains(QStringLiteral("HV_API_CA_FILE"))) {
            if (!m_process.canReadLine() && !m_process.waitForReadyRead(int(deadline.remainingTime()))) {
                *error = QStringLiteral("the fake back end printed no settings: ") + m_process.errorString();
                return false;
            }
            while (m_process.canReadLine()) {
                const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
                const qsizetype equals = line.indexOf(QLatin1Char('='));
                if (equals > 0) {
                    m_environment.insert(line.left(equals), line.mid(equals + 1));
                }
            }
        }
        return true;
    }
    ~InstalledFakeBackend() {
        m_process.terminate();
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    const QProcessEnvironment& environment() const { return m_environment; }

private:
    QProcess m_process;
    QProcessEnvironment m_environment;
};

// The share of an image's pixels that are not pure black: what an X window
// shows before anything was drawn into it (the virtual server's background
// is black too).
double paintedShare(const QImage& image) {
    qint64 painted = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            painted += (image.pixel(x, y) & 0xffffff) != 0 ? 1 : 0;
        }
    }
    return image.isNull() ? 0.0 : double(painted) / (double(image.width()) * image.height());
}

} // namespace

TEST(InstalledApplication, PaintsItsFirstWindowOnAnXServer) {
    const QString program = installed("bin/HarborlineVPN");
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();
    ASSERT_TRUE(QFileInfo(installed("libexec/harborlinevpn/HarborlineVPNLauncher")).isExecutable());
    ASSERT_TRUE(QFileInfo(installed("libexec/harborlinevpn/com_volix_mac_packet_tunnel")).isExecutable());
    ASSERT_TRUE(QFileInfo(installed("libexec/harborlinevpn/com.volix.mac.helpertool")).isExecutable());

    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning());
    InstalledFakeBackend backend;
    QString error;
    ASSERT_TRUE(backend.start(scratch.filePath(QStringLiteral("fake-backend-ca.pem")), &error))
        << error.toStdString();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(backend.environment());
    environment.insert(QStringLiteral("DISPLAY"), g_xvfb->display());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    environment.insert(QStringLiteral("HARBORLINEVPN_HOME"), scratch.filePath(QStringLiteral("home")));
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"}) {
        environment.insert(QLatin1String(variable), scratch.filePath(QLatin1String(variable)));
    }
    environment.insert(QStringLiteral("HV_KEEL_EXTENSION_PROGRAM"),
                       installed("libexec/harborlinevpn/com_volix_mac_packet_tunnel"));
    // The build machines run tests as root, where Chromium's sandbox cannot
    // start and the web engine would end the program.
    if (geteuid() == 0)
        environment.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));

    QDir().mkpath(QStringLiteral(HV_JOURNEY_LOG_DIR));
    const QString log = QStringLiteral(HV_JOURNEY_LOG_DIR "/HarborlineVPN.log");
    QFile::remove(log);
    FirstPaintLaunch launch;
    ASSERT_TRUE(launch.start(program, {}, environment, log, &error)) << error.toStdString();
    const std::optional<FirstPaintReport> report = launch.waitForFirstPaint(std::chrono::seconds(120), &error);
    ASSERT_TRUE(report.has_value()) << error.toStdString() << " (log: " << log.toStdString() << ")";

    EXPECT_EQ(report->platform, QStringLiteral("xcb"));
    EXPECT_GT(report->peakResidentKiB, 0);
    ASSERT_NE(report->window, 0u);

    // The window as the X server shows it: what the program flushed to it.
    const QImage shown = QGuiApplication::primaryScreen()->grabWindow(WId(report->window)).toImage();
    ASSERT_FALSE(shown.isNull());
    EXPECT_GE(shown.width(), 200);
    EXPECT_GE(shown.height(), 200);
    EXPECT_GT(paintedShare(shown), 0.5) << "the X server shows the window unpainted";
    const QString path = Screenshot::folder() + QStringLiteral("/installed-first-window.png");
    EXPECT_TRUE(shown.save(path, "PNG")) << path.toStdString();

    // Still running after its first paint, and it ends on SIGTERM without a crash.
    const std::optional<int> status = launch.stop();
    ASSERT_TRUE(status.has_value());
    if (WIFSIGNALED(*status)) {
        EXPECT_EQ(WTERMSIG(*status), SIGTERM);
    } else {
        EXPECT_EQ(WEXITSTATUS(*status), 0);
    }
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    XvfbServer xvfb;
    QString error;
    if (!xvfb.start(QStringLiteral("1280x800x24"), std::chrono::seconds(20), &error)) {
        fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    g_xvfb = &xvfb;
    qputenv("DISPLAY", xvfb.display().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
