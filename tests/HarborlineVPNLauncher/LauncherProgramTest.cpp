// The launcher program as installed, on a private session bus: a copy of it
// in an install tree of its own, with a stand-in application where the
// application's executable belongs.
#include "AppDelegate.h"
#include "LauncherBundle.h"
#include "PrivateSessionBus.h"
#include "PrivateSessionBusCheck.h"
#include "WaitUntil.h"

#include <DBusNameOwner.h>
#include <DBusNames.h>
#include <DistributedNotificationCenter.h>

#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace {

const QString kKill = QString::fromLatin1(AppDelegate::KillLauncherNotification);

QString bundleValue(const char* key) {
    return LauncherBundle::info().value(QString::fromLatin1(key));
}

class LauncherProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (QDir::isAbsolutePath(QStringLiteral(HV_LAUNCHER_INSTALL_DIR)) ||
            QDir::isAbsolutePath(QStringLiteral(HV_APPLICATION_INSTALL_DIR))) {
            GTEST_SKIP() << "the install folders are absolute; no private install tree can be made";
        }
        HV_REQUIRE_PRIVATE_SESSION_BUS(bus_);
        ASSERT_TRUE(root_.isValid());
        test_ = bus_.connect(QStringLiteral("test"));
        ASSERT_TRUE(test_.isConnected());
        appId_ = bundleValue(BundleInfo::ApplicationBundleIdentifierKey);
        appBusName_ = DBusNames::fromBundleIdentifier(appId_);
        launcherBusName_ = DBusNames::fromBundleIdentifier(bundleValue(BundleInfo::BundleIdentifierKey));
        ASSERT_FALSE(appBusName_.isEmpty());
        ASSERT_FALSE(launcherBusName_.isEmpty());

        launcherPath_ =
            install(QStringLiteral(HV_LAUNCHER_EXECUTABLE), QStringLiteral(HV_LAUNCHER_INSTALL_DIR),
                    QStringLiteral("HarborlineVPNLauncher"));
        ASSERT_FALSE(launcherPath_.isEmpty());
        environment_ = QProcessEnvironment::systemEnvironment();
        environment_.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus_.address());
    }

    void TearDown() override {
        if (launcher_.state() != QProcess::NotRunning) {
            launcher_.kill();
            launcher_.waitForFinished();
        }
        if (test_.isConnected() && DBusNames::hasOwner(test_, appBusName_).value_or(false)) {
            test_.call(QDBusMessage::createMethodCall(appBusName_, QStringLiteral("/standin"),
                                                      QStringLiteral("com.volix.mac.test.Standin"),
                                                      QStringLiteral("Quit")),
                       QDBus::NoBlock);
        }
    }

    // Copies `program` to <root>/<folder>/<name>; the copied path or empty.
    QString install(const QString& program, const QString& folder, const QString& name) {
        const QString dir = root_.filePath(folder);
        const QString path = dir + QLatin1Char('/') + name;
        return QDir().mkpath(dir) && QFile::copy(program, path) ? path : QString();
    }

    bool installStandin() {
        return !install(QStringLiteral(HV_STANDIN_EXECUTABLE), QStringLiteral(HV_APPLICATION_INSTALL_DIR),
                        bundleValue(LauncherConfig::ApplicationNameKey))
                    .isEmpty();
    }

    bool startLauncher() {
        launcher_.setProcessEnvironment(environment_);
        launcher_.setProcessChannelMode(QProcess::MergedChannels);
        launcher_.start(launcherPath_, {});
        return launcher_.waitForStarted(10000);
    }

    // Waits for the launcher to end; its exit code, or -1 when it did not end
    // normally within the deadline.
    int launcherExitCode() {
        if (!launcher_.waitForFinished(30000) || launcher_.exitStatus() != QProcess::NormalExit) {
            return -1;
        }
        return launcher_.exitCode();
    }

    QString output() { return output_ += QString::fromUtf8(launcher_.readAll()); }

    // Asks the stand-in application to post; returns once the post is on
    // its way (the stand-in answers after sending it).
    bool standinPosts(const QString& name, const QString& object) {
        QDBusMessage call = QDBusMessage::createMethodCall(appBusName_, QStringLiteral("/standin"),
                                                           QStringLiteral("com.volix.mac.test.Standin"),
                                                           QStringLiteral("Post"));
        call << name << object;
        const QDBusMessage reply = test_.call(call, QDBus::Block, 10000);
        return reply.type() == QDBusMessage::ReplyMessage && reply.arguments().value(0).toBool();
    }

    PrivateSessionBus bus_;
    QTemporaryDir root_;
    QDBusConnection test_{QString()};
    QString appId_;
    QString appBusName_;
    QString launcherBusName_;
    QString launcherPath_;
    QProcessEnvironment environment_;
    QProcess launcher_;
    QString output_;
};

TEST_F(LauncherProgramTest, QuitsAtOnceWhenTheApplicationRuns) {
    ASSERT_TRUE(installStandin());
    DBusNameOwner runningApp(test_, appBusName_);
    ASSERT_TRUE(runningApp.acquire());

    ASSERT_TRUE(startLauncher());
    EXPECT_EQ(launcherExitCode(), 0) << output().toStdString();
    EXPECT_TRUE(output().contains(QStringLiteral("runs already"))) << output_.toStdString();
    EXPECT_FALSE(output_.contains(QStringLiteral("Started"))) << output_.toStdString();
}

TEST_F(LauncherProgramTest, StartsTheApplicationAndQuitsOnlyOnItsOwnNotice) {
    ASSERT_TRUE(installStandin());
    ASSERT_TRUE(startLauncher());
    ASSERT_TRUE(waitUntil(
        [&] {
            return launcher_.state() != QProcess::Running ||
                   (DBusNames::hasOwner(test_, appBusName_).value_or(false) &&
                    DBusNames::hasOwner(test_, launcherBusName_).value_or(false));
        },
        std::chrono::seconds(30)));
    ASSERT_EQ(launcher_.state(), QProcess::Running) << output().toStdString();
    const QString standin = DBusNames::ownerOf(test_, appBusName_);
    ASSERT_FALSE(standin.isEmpty());

    // Not from the application: the right notice from another process.
    ASSERT_TRUE(DistributedNotificationCenter(test_).post(kKill, appId_));
    ASSERT_TRUE(PrivateSessionBus::flush(test_));
    // From the application, but not the right notice.
    ASSERT_TRUE(standinPosts(kKill, QStringLiteral("com.volix.mac.SomeoneElse")));
    ASSERT_TRUE(standinPosts(kKill, QString()));
    ASSERT_TRUE(standinPosts(QStringLiteral("killSomethingElse"), appId_));
    // The application's own notice: the launcher ends on this one, so the
    // one it names in its log must be this one.
    ASSERT_TRUE(standinPosts(kKill, appId_));

    EXPECT_EQ(launcherExitCode(), 0) << output().toStdString();
    const QString accepted = QStringLiteral("Asked to quit by \"%1\" from \"%2\"").arg(appId_, standin);
    EXPECT_EQ(output().count(QStringLiteral("Asked to quit")), 1) << output_.toStdString();
    EXPECT_TRUE(output_.contains(accepted)) << output_.toStdString();
    EXPECT_TRUE(DBusNames::hasOwner(test_, appBusName_).value_or(false)) << "the application goes on running";
}

enum class Breakage { ApplicationMissing, ApplicationNotExecutable, NoSessionBus };

void PrintTo(Breakage breakage, std::ostream* out) {
    switch (breakage) {
    case Breakage::ApplicationMissing:
        *out << "ApplicationMissing";
        return;
    case Breakage::ApplicationNotExecutable:
        *out << "ApplicationNotExecutable";
        return;
    case Breakage::NoSessionBus:
        *out << "NoSessionBus";
        return;
    }
}

class LauncherProgramFailureTest : public LauncherProgramTest,
                                   public ::testing::WithParamInterface<Breakage> {};

INSTANTIATE_TEST_SUITE_P(LauncherProgram, LauncherProgramFailureTest,
                         ::testing::Values(Breakage::ApplicationMissing, Breakage::ApplicationNotExecutable,
                                           Breakage::NoSessionBus),
                         [](const auto& info) { return ::testing::PrintToString(info.param); });

TEST_P(LauncherProgramFailureTest, ExitsWithAnErrorInsteadOfWaiting) {
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    switch (GetParam()) {
    case Breakage::ApplicationMissing:
        break;
    case Breakage::ApplicationNotExecutable: {
        ASSERT_TRUE(installStandin());
        const QString app = root_.filePath(QStringLiteral(HV_APPLICATION_INSTALL_DIR "/") +
                                           bundleValue(LauncherConfig::ApplicationNameKey));
        ASSERT_TRUE(QFile::setPermissions(app, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        break;
    }
    case Breakage::NoSessionBus:
        ASSERT_TRUE(installStandin());
        environment_.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                            QStringLiteral("unix:path=") + scratch.filePath(QStringLiteral("no-bus-here")));
        environment_.remove(QStringLiteral("DISPLAY")); // no autolaunch of a bus through X11
        break;
    }
    ASSERT_TRUE(startLauncher());
    EXPECT_EQ(launcherExitCode(), 1) << output().toStdString();
    EXPECT_FALSE(DBusNames::hasOwner(test_, appBusName_).value_or(true)) << "no application was started";
}

} // namespace
