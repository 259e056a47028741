// The package opener with stand-in query and launch programs (small shell
// scripts) and an applications folder of the test's own.
#include <DesktopPackageOpener.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

using Outcome = PackageOpening::Outcome;

const QString DebianType = QStringLiteral("application/vnd.debian.binary-package");

class DesktopPackageOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        savedDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("data/applications"))));
    }
    void TearDown() override { qputenv("XDG_DATA_HOME", savedDataHome); }

    // A script that writes its arguments, one a line, to `<name>.args`,
    // prints `output` and ends with `exitCode`.
    QString script(const QString& name, const QByteArray& output, int exitCode) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + path.toUtf8() +
                   ".args'\nprintf '%s' '" + output + "'\nexit " + QByteArray::number(exitCode) + "\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
    QStringList argumentsOf(const QString& program) const {
        QFile file(program + QStringLiteral(".args"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QString addEntry(const QString& id) {
        const QString path = dir.filePath(QStringLiteral("data/applications/") + id);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nType=Application\nName=Installer\nExec=true %f\n");
        return path;
    }
    std::optional<Outcome> open(DesktopPackageOpener opener, const QString& package) {
        std::optional<Outcome> outcome;
        opener.open(package, DebianType, [&outcome](Outcome value) {
            EXPECT_FALSE(outcome.has_value()) << "heard twice";
            outcome = value;
        });
        EXPECT_FALSE(outcome.has_value()) << "heard before the call returned";
        QElapsedTimer timer;
        timer.start();
        while (!outcome && timer.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return outcome;
    }

    QTemporaryDir dir;
    QByteArray savedDataHome;
};

TEST_F(DesktopPackageOpenerTest, TheRegisteredHandlerGetsThePackage) {
    const QString entry = addEntry(QStringLiteral("org.example.Installer.desktop"));
    const QString query = script(QStringLiteral("xdg-mime"), "org.example.Installer.desktop\n", 0);
    const QString launch = script(QStringLiteral("gio"), "", 0);
    const QString package = dir.filePath(QStringLiteral("harborlinevpn.deb"));

    EXPECT_EQ(open(DesktopPackageOpener(query, launch), package), Outcome::Opened);
    EXPECT_EQ(argumentsOf(query), (QStringList{"query", "default", DebianType}));
    EXPECT_EQ(argumentsOf(launch), (QStringList{"launch", entry, package}));
}

TEST_F(DesktopPackageOpenerTest, NoHandlerOrAFailingOneIsToldApart) {
    addEntry(QStringLiteral("org.example.Installer.desktop"));
    const QString package = dir.filePath(QStringLiteral("harborlinevpn.deb"));
    struct Case {
        const char* name;
        QByteArray queryOutput;
        int queryExit;
        int launchExit; // -1: no launch program
        Outcome outcome;
    };
    const Case cases[] = {
        {"nothing registered", "", 0, 0, Outcome::NoHandler},
        {"the query fails", "org.example.Installer.desktop", 1, 0, Outcome::NoHandler},
        {"an entry that is not installed", "org.example.Missing.desktop", 0, 0, Outcome::NoHandler},
        {"an entry name that leaves the folder", "../applications/org.example.Installer.desktop", 0, 0,
         Outcome::NoHandler},
        {"not a desktop entry", "org.example.Installer", 0, 0, Outcome::NoHandler},
        {"the handler does not start", "org.example.Installer.desktop", 0, 2, Outcome::Failed},
        {"nothing to launch it with", "org.example.Installer.desktop", 0, -1, Outcome::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString query = script(QStringLiteral("xdg-mime"), c.queryOutput, c.queryExit);
        const QString launch = c.launchExit < 0 ? QStringLiteral("/nonexistent/gio")
                                                : script(QStringLiteral("gio"), "", c.launchExit);
        EXPECT_EQ(open(DesktopPackageOpener(query, launch), package), c.outcome);
    }
    EXPECT_EQ(open(DesktopPackageOpener(QStringLiteral("hv-no-such-xdg-mime")), package), Outcome::NoHandler);
}

} // namespace
