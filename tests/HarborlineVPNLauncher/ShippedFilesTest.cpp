// What the launcher ships must agree with the application: the bundle
// identifiers each side looks the other up by, and the desktop entry that the
// application's login item copies.
#include "LauncherBundle.h"
#include "LauncherConfig.h"

#include <BundleInfo.h>
#include <LoginItem.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(LauncherShippedFiles, BundleAgreesWithTheApplicationsBundle) {
    QString error;
    const auto config = LauncherConfig::fromBundle(LauncherBundle::info(), &error);
    ASSERT_TRUE(config.has_value()) << error.toStdString();
    const BundleInfo& application = BundleInfo::main();
    EXPECT_EQ(config->launcherBundleIdentifier,
              application.value(QString::fromLatin1(BundleInfo::LauncherBundleIdentifierKey)));
    EXPECT_EQ(config->applicationBundleIdentifier,
              application.value(QString::fromLatin1(BundleInfo::BundleIdentifierKey)));
    EXPECT_EQ(config->applicationBundleIdentifier,
              application.value(QString::fromLatin1(BundleInfo::ApplicationBundleIdentifierKey)));
}

TEST(LauncherShippedFiles, DesktopEntryIsALoginItemThatStartsTheInstalledLauncher) {
    const QString launcherId =
        LauncherBundle::info().value(QString::fromLatin1(BundleInfo::BundleIdentifierKey));
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    const LoginItem item(QStringLiteral(HV_LAUNCHER_BUILD_DIR), config.filePath(QStringLiteral("autostart")));
    ASSERT_TRUE(item.setEnabled(launcherId, true));

    QFile entry(item.autostartEntryPath(launcherId));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("/" HV_LAUNCHER_INSTALL_DIR "/HarborlineVPNLauncher\"\n")))
        << text.toStdString();
}

} // namespace
