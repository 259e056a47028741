#include "FirstPaintLaunch.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>

namespace {

const QString kWindowProgram = QStringLiteral(HV_FIRST_PAINT_WINDOW_PROGRAM);

QProcessEnvironment offscreen() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

} // namespace

TEST(FirstPaintReport, ParsesTheReportersLineOnly) {
    struct Case {
        const char* line;
        bool valid;
        const char* platform;
        quint64 window;
        qint64 peak;
    };
    const std::vector<Case> cases = {
        {"painted platform=xcb window=4194313 vmhwm_kb=81234", true, "xcb", 4194313, 81234},
        {"painted platform=offscreen window=0 vmhwm_kb=-1\n", true, "offscreen", 0, -1},
        {"painted window=1 vmhwm_kb=5", false, "", 0, 0},
        {"painted platform=xcb window=1", false, "", 0, 0},
        {"painted platform=xcb window=abc vmhwm_kb=5", false, "", 0, 0},
        {"painted platform=xcb window=1 vmhwm_kb", false, "", 0, 0},
        {"ready platform=xcb window=1 vmhwm_kb=5", false, "", 0, 0},
        {"", false, "", 0, 0},
    };
    for (const Case& c : cases) {
        const std::optional<FirstPaintReport> report = FirstPaintReport::parse(QByteArray(c.line));
        ASSERT_EQ(report.has_value(), c.valid) << c.line;
        if (report) {
            EXPECT_EQ(report->platform, QLatin1String(c.platform)) << c.line;
            EXPECT_EQ(report->window, c.window) << c.line;
            EXPECT_EQ(report->peakResidentKiB, c.peak) << c.line;
        }
    }
}

TEST(FirstPaintLaunch, AWindowIsReportedWithItsPlatformAndPeakMemory) {
    FirstPaintLaunch launch;
    QString error;
    ASSERT_TRUE(launch.start(kWindowProgram, {}, offscreen(), QString(), &error)) << error.toStdString();
    const std::optional<FirstPaintReport> report = launch.waitForFirstPaint(std::chrono::seconds(60), &error);
    ASSERT_TRUE(report.has_value()) << error.toStdString();
    EXPECT_EQ(report->platform, QStringLiteral("offscreen"));
    EXPECT_GT(report->peakResidentKiB, 1024);
    EXPECT_GT(report->elapsed.count(), 0);
    // Painting does not end the program: it runs until stopped.
    const std::optional<int> status = launch.stop();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM);
}

TEST(FirstPaintLaunch, AProgramThatEndsFirstIsReportedWithItsStatus) {
    FirstPaintLaunch launch;
    QString error;
    ASSERT_TRUE(launch.start(kWindowProgram, {QStringLiteral("--exit"), QStringLiteral("3")}, offscreen(), QString(),
                             &error));
    EXPECT_FALSE(launch.waitForFirstPaint(std::chrono::seconds(60), &error).has_value());
    EXPECT_TRUE(error.contains(QStringLiteral("exited with status 3"))) << error.toStdString();
    EXPECT_FALSE(launch.stop().has_value()) << "the ended program was already reaped";
}

TEST(FirstPaintLaunch, NoWindowWithinTheDeadlineIsATimeOut) {
    FirstPaintLaunch launch;
    QString error;
    ASSERT_TRUE(launch.start(kWindowProgram, {QStringLiteral("--no-window")}, offscreen(), QString(), &error));
    EXPECT_FALSE(launch.waitForFirstPaint(std::chrono::milliseconds(500), &error).has_value());
    EXPECT_TRUE(error.contains(QStringLiteral("no window was painted"))) << error.toStdString();
    EXPECT_TRUE(launch.stop().has_value());
}

TEST(FirstPaintLaunch, ANonexistentProgramDoesNotStart) {
    FirstPaintLaunch launch;
    QString error;
    EXPECT_FALSE(launch.start(QStringLiteral("/nonexistent/program"), {}, offscreen(), QString(), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(FirstPaintReporter, ProgramsStartedByTheApplicationDoNotInheritTheVariable) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString log = dir.filePath(QStringLiteral("output.log"));
    FirstPaintLaunch launch;
    QString error;
    ASSERT_TRUE(launch.start(kWindowProgram, {QStringLiteral("--env")}, offscreen(), log, &error));
    ASSERT_TRUE(launch.waitForFirstPaint(std::chrono::seconds(60), &error).has_value()) << error.toStdString();
    launch.stop();
    QFile output(log);
    ASSERT_TRUE(output.open(QIODevice::ReadOnly));
    // The log holds standard error too; the program's answer is a line of its own.
    const QList<QByteArray> lines = output.readAll().split('\n');
    EXPECT_TRUE(lines.contains("unset"));
    EXPECT_FALSE(lines.contains("set"));
}

TEST(FirstPaintReporter, AVariableNamingNoPipeIsIgnored) {
    // Descriptor 1 is the program's standard output, here a regular file: the
    // reporter must not write its line into it.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString log = dir.filePath(QStringLiteral("output.log"));
    QProcessEnvironment environment = offscreen();
    QProcess process;
    environment.insert(QStringLiteral("HV_FIRST_PAINT_FD"), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(log);
    process.start(kWindowProgram, {QStringLiteral("--quit-after-paint")});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0);
    QFile output(log);
    ASSERT_TRUE(output.open(QIODevice::ReadOnly));
    EXPECT_FALSE(output.readAll().contains("painted"));
}
