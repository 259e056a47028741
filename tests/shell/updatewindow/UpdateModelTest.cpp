#include "UpdateModel.h"

#include "RecordingPackageOpener.h"
#include "ShellFixture.h"

#include <L10n.h>
#include <ScreenNotificationNames.h>

#include <QDir>
#include <QFile>

#include <cmath>
#include <limits>

namespace {

using Signature = AssetRoutes::PackageSignature;

// The update page's model over the fake back end's package host: real
// downloads into the fixture's folder, the build's signing key, and the
// desktop and the quit recorded.
class UpdateModelTest : public ShellFixture {
protected:
    UpdateModelTest() {
        UpdateModel::Environment env = UpdateModel::Environment::makeDefault(presenter, client.get());
        env.vpnStatus = [this] { return vpnStatus; };
        env.installer = installer;
        env.keptPackagesFolder = keptFolder();
        env.terminate = [this] { ++terminations; };
        env.track = [this](AnalyticsEvent event, const QVariantMap& properties) {
            events.append({event, properties});
        };
        env.center = &center;
        env.runningVersion = QStringLiteral("3.4.0");
        model = std::make_unique<UpdateModel>(std::move(env));
        model->setAvailableVersion(QStringLiteral("3.5.0"));
    }

    QString folder() const { return home->filePath(QStringLiteral("Downloads")); }
    // The user's download folder, where a package no installer took is kept.
    QString keptFolder() const { return home->filePath(QStringLiteral("UserDownloads")); }
    QStringList downloadedFiles() const { return QDir(folder()).entryList(QDir::Files); }
    static QByteArray readAll(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    bool waitIdle() {
        return waitFor([this] { return !model->downloading(); });
    }
    void reachable(bool value) {
        center.post(QStringLiteral("NetworkReachabilityChangedNotification"),
                    QVariantMap{{QStringLiteral("reachable"), value}});
    }

    NotificationCenter center;
    int vpnStatus = 0;
    std::shared_ptr<RecordingPackageOpener> installer = std::make_shared<RecordingPackageOpener>();
    int terminations = 0;
    QList<QPair<AnalyticsEvent, QVariantMap>> events;
    std::unique_ptr<UpdateModel> model;
};

TEST_F(UpdateModelTest, AVerifiedPackageIsHandedToTheInstallerAndTheApplicationEnds) {
    model->installNow();
    EXPECT_TRUE(model->downloading());
    EXPECT_TRUE(model->requestId().has_value());
    ASSERT_TRUE(waitIdle());
    ASSERT_TRUE(waitFor([this] { return terminations > 0; }));

    // The Debian package, from the Linux address, to the handler of its type.
    EXPECT_EQ(backend->requestsTo(QStringLiteral("/linux/harborlinevpn.deb")).size(), 1);
    ASSERT_EQ(installer->paths.size(), 1);
    EXPECT_EQ(installer->paths.first(), QDir(folder()).filePath(QStringLiteral("harborlinevpn.deb")));
    EXPECT_EQ(installer->types, QStringList{QStringLiteral("application/vnd.debian.binary-package")});
    EXPECT_EQ(installer->bytes, backend->packageBytes());
    EXPECT_EQ(terminations, 1);
    EXPECT_TRUE(presenter->shown.empty());
    // The signature is not left behind.
    EXPECT_EQ(downloadedFiles(), QStringList{QStringLiteral("harborlinevpn.deb")});
    EXPECT_EQ(backend->requestsTo(QStringLiteral("/linux/harborlinevpn.deb.sig")).size(), 1);

    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events.first().first, AnalyticsEvent::AppUpdateStart);
    const QVariantMap expected{{"current", "3.4.0"}, {"available", "3.5.0"}, {"auto_update", true}, {"forced", false}};
    EXPECT_EQ(events.first().second, expected);
}

// A package whose signature is wrong or missing is never opened: it is
// deleted and the user may try again.
TEST_F(UpdateModelTest, AnUnverifiedPackageIsDeletedAndNeverOpened) {
    for (const Signature mode : {Signature::Wrong, Signature::Missing}) {
        SCOPED_TRACE(static_cast<int>(mode));
        presenter->shown.clear();
        backend->setPackageSignature(mode);
        model->installNow();
        ASSERT_TRUE(waitIdle());

        EXPECT_TRUE(installer->paths.isEmpty());
        EXPECT_EQ(terminations, 0);
        EXPECT_TRUE(downloadedFiles().isEmpty());
        EXPECT_FALSE(model->requestId().has_value());
        ASSERT_EQ(presenter->shown.size(), 1u);
        EXPECT_EQ(*presenter->shown.front().message, L10n::text("update.signature.failed.message"));
    }

    // Try again, now that the host serves a good signature.
    backend->setPackageSignature(Signature::Valid);
    presenter->shown.front().respond(AlertDescription::FirstButton);
    EXPECT_TRUE(model->downloading());
    ASSERT_TRUE(waitIdle());
    ASSERT_TRUE(waitFor([this] { return terminations == 1; }));
    EXPECT_EQ(installer->paths.size(), 1);
}

TEST_F(UpdateModelTest, WithoutABuildSigningKeyNoPackageIsOpened) {
    UpdateModel::Environment env = UpdateModel::Environment::makeDefault(presenter, client.get());
    env.vpnStatus = [] { return 0; };
    env.signature = PackageSignature(QByteArray());
    env.installer = installer;
    env.center = &center;
    model = std::make_unique<UpdateModel>(std::move(env));
    model->installNow();
    ASSERT_TRUE(waitIdle());
    EXPECT_TRUE(installer->paths.isEmpty());
    EXPECT_TRUE(downloadedFiles().isEmpty());
    EXPECT_EQ(presenter->titles(), QStringList{L10n::text("update.download.failed.title")});
}

TEST_F(UpdateModelTest, AFailedDownloadShowsAnErrorWithRetry) {
    backend->failWithStatus(QStringLiteral("/linux/harborlinevpn.deb"), 500);
    model->installNow();
    ASSERT_TRUE(waitIdle());
    EXPECT_TRUE(installer->paths.isEmpty());
    ASSERT_EQ(presenter->shown.size(), 1u);
    const AlertDescription& alert = presenter->shown.front();
    EXPECT_EQ(*alert.message, L10n::text("update.download.failed.message"));
    EXPECT_EQ(alert.shownButtons(), (QStringList{L10n::text("update.retry"), L10n::text("update.cancel")}));
    EXPECT_FALSE(PreservedPreferences().isInstallNow());

    alert.respond(AlertDescription::SecondButton);
    EXPECT_FALSE(model->downloading());
    alert.respond(AlertDescription::FirstButton);
    ASSERT_TRUE(waitIdle());
    ASSERT_TRUE(waitFor([this] { return installer->paths.size() == 1; }));
}

// With no handler for Debian packages, or one that fails, the package is
// kept in the user's download folder and the alert says how to install it;
// the application goes on.
TEST_F(UpdateModelTest, APackageNoInstallerTookIsKeptWithTheCommandThatInstallsIt) {
    struct Case {
        const char* name;
        PackageOpening::Outcome outcome;
        bool keptBefore; // a package of an earlier offer is in the folder already
        const char* keptName;
    };
    const Case cases[] = {
        {"no handler", PackageOpening::Outcome::NoHandler, false, "harborlinevpn.deb"},
        {"a handler that fails", PackageOpening::Outcome::Failed, true, "harborlinevpn-1.deb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(keptFolder()).removeRecursively();
        if (c.keptBefore) {
            QDir().mkpath(keptFolder());
            QFile earlier(QDir(keptFolder()).filePath(QStringLiteral("harborlinevpn.deb")));
            ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
            earlier.write("an earlier package");
        }
        presenter->shown.clear();
        installer->outcome = c.outcome;
        model->installNow();
        ASSERT_TRUE(waitIdle());
        ASSERT_TRUE(waitFor([this] { return !presenter->shown.empty(); }));

        const QString kept = QDir(keptFolder()).filePath(QString::fromLatin1(c.keptName));
        EXPECT_EQ(readAll(kept), backend->packageBytes());
        EXPECT_TRUE(downloadedFiles().isEmpty()) << "moved, not copied";
        if (c.keptBefore) {
            EXPECT_EQ(readAll(QDir(keptFolder()).filePath(QStringLiteral("harborlinevpn.deb"))), "an earlier package");
        }
        EXPECT_EQ(terminations, 0);
        EXPECT_FALSE(PreservedPreferences().isInstallNow());
        ASSERT_EQ(presenter->shown.size(), 1u);
        const AlertDescription& alert = presenter->shown.front();
        EXPECT_EQ(alert.title, L10n::text("update.install.manually.title"));
        const QString message = *alert.message;
        EXPECT_TRUE(message.contains(kept)) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("sudo apt install ./") + QString::fromLatin1(c.keptName)))
            << message.toStdString();
        EXPECT_TRUE(message.contains(keptFolder())) << message.toStdString();
        EXPECT_FALSE(message.contains(QLatin1String("update.install"))) << "a raw key";
        EXPECT_EQ(alert.shownButtons(), QStringList{L10n::text("ok")});
        alert.respond(AlertDescription::FirstButton);
        EXPECT_EQ(terminations, 0);
        EXPECT_FALSE(model->downloading());
    }
}

TEST_F(UpdateModelTest, WithoutAUsableDownloadFolderThePackageStaysWhereItWasDownloaded) {
    UpdateModel::Environment env = UpdateModel::Environment::makeDefault(presenter, client.get());
    env.vpnStatus = [] { return 0; };
    env.installer = installer;
    env.center = &center;
    env.terminate = [this] { ++terminations; };
    // A file where the folder would be.
    QFile blocker(keptFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    env.keptPackagesFolder = keptFolder();
    model = std::make_unique<UpdateModel>(std::move(env));
    installer->outcome = PackageOpening::Outcome::NoHandler;
    model->installNow();
    ASSERT_TRUE(waitIdle());
    ASSERT_TRUE(waitFor([this] { return !presenter->shown.empty(); }));
    const QString path = QDir(folder()).filePath(QStringLiteral("harborlinevpn.deb"));
    EXPECT_EQ(readAll(path), backend->packageBytes());
    EXPECT_TRUE(presenter->shown.front().message->contains(path));
    EXPECT_EQ(terminations, 0);
}

TEST_F(UpdateModelTest, InstallWhileTheTunnelIsUpOrComingUpOnlyWarns) {
    for (const int status : {2, 3}) {
        vpnStatus = status;
        presenter->shown.clear();
        model->installNow();
        EXPECT_FALSE(model->downloading()) << status;
        EXPECT_EQ(presenter->titles(), QStringList{L10n::text("update.available.alert.title")}) << status;
        EXPECT_EQ(*presenter->shown.front().message, L10n::text("vpn.disconnect.on.logout"));
    }
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(backend->requestsTo(QStringLiteral("/linux/harborlinevpn.deb")).size(), 0);
}

TEST_F(UpdateModelTest, LosingTheNetworkDuringADownloadCancelsItWithAnAlertAndNoError) {
    // Without an install under way a network loss does nothing.
    reachable(false);
    EXPECT_TRUE(presenter->shown.empty());

    backend->delay(QStringLiteral("/linux/harborlinevpn.deb"), std::chrono::milliseconds(2000));
    model->installNow();
    ASSERT_TRUE(backend->waitForRequests(1));
    reachable(true);
    EXPECT_TRUE(model->requestId().has_value());
    reachable(false);
    EXPECT_FALSE(model->requestId().has_value());
    EXPECT_FALSE(PreservedPreferences().isInstallNow());
    EXPECT_EQ(presenter->titles(), QStringList{L10n::text("no.internet")});
    ASSERT_TRUE(waitIdle());
    // The cancelled download ends quietly: no second alert, nothing opened.
    EXPECT_EQ(presenter->shown.size(), 1u);
    EXPECT_TRUE(installer->paths.isEmpty());
    EXPECT_TRUE(downloadedFiles().isEmpty());
}

// Remind-me-later used to write "check for updates automatically" off for
// good; it now lasts for this run, and only the analytics say it is off.
TEST_F(UpdateModelTest, RemindMeLaterReportsAutomaticChecksOffForThisRunAndStoresNothing) {
    PreservedPreferences().setAutomaticallyCheckForUpdate(true);
    int posted = 0;
    const auto observation = center.addObserver(QString::fromLatin1(ScreenNotificationNames::RemindMeLaterClicked),
                                                [&posted](const Notification&) { ++posted; });
    model->remindMeLater();
    EXPECT_EQ(posted, 1);
    EXPECT_TRUE(PreservedPreferences().automaticallyCheckForUpdate()) << "the stored choice is the user's";
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events.first().first, AnalyticsEvent::AppUpdateIgnored);
    const QVariantMap expected{{"current", "3.4.0"}, {"force", false}, {"auto_update", false}, {"available", "3.5.0"}};
    EXPECT_EQ(events.first().second, expected);
    EXPECT_EQ(terminations, 0);

    model->quit();
    EXPECT_EQ(terminations, 1);
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(events.last().second.value("auto_update"), QVariant(false)) << "for the rest of the run";
}

TEST_F(UpdateModelTest, ProgressShowsInfinityFirstThenMinutesAndSeconds) {
    struct Case {
        double seconds;
        std::optional<QString> text;
    };
    const Case cases[] = {
        {std::numeric_limits<double>::infinity(), QStringLiteral("∞")},
        {std::numeric_limits<double>::quiet_NaN(), QStringLiteral("∞")},
        {75, QStringLiteral("About 1 minute, 15 seconds remaining")},
        {120, QStringLiteral("About 2 minutes remaining")},
        {1, QStringLiteral("About 1 second remaining")},
        {0, QStringLiteral("About 0 seconds remaining")},
        {-1, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UpdateModel::formatRemaining(c.seconds), c.text) << c.seconds;
    }

    // On the page: the first report, with nothing received, reads "∞"; a
    // later one the formatted estimate; one the formatter has nothing for
    // keeps the text.
    UpdateDownloader::ProgressHandler progress;
    UpdateModel::Environment env;
    env.vpnStatus = [] { return 0; };
    env.downloadPackage = [&progress](UpdateDownloader::ProgressHandler handler, UpdateModel::DownloadCompletion) {
        progress = std::move(handler);
        return QStringLiteral("download-1");
    };
    env.center = &center;
    UpdateModel scripted(std::move(env));
    scripted.installNow();
    EXPECT_EQ(scripted.timeRemaining(), L10n::text("update.time.calculating"));
    ASSERT_TRUE(progress);
    progress(DownloadProgress{0, 4096}, std::numeric_limits<double>::infinity());
    EXPECT_EQ(scripted.timeRemaining(), QStringLiteral("∞"));
    EXPECT_EQ(scripted.downloadProgress(), 0.0);
    progress(DownloadProgress{1024, 4096}, 75);
    EXPECT_EQ(scripted.timeRemaining(), QStringLiteral("About 1 minute, 15 seconds remaining"));
    EXPECT_EQ(scripted.downloadProgress(), 0.25);
    progress(DownloadProgress{2048, 4096}, -1);
    EXPECT_EQ(scripted.timeRemaining(), QStringLiteral("About 1 minute, 15 seconds remaining"));
}

TEST_F(UpdateModelTest, OnlyAValidAddressIsLoadedAsReleaseNotes) {
    model->setReleaseNote(QStringLiteral("https://harborline.test/notes"));
    EXPECT_EQ(model->releaseNoteUrl(), QUrl(QStringLiteral("https://harborline.test/notes")));
    for (const char* bad : {"", "not a url", "https://", "://missing.scheme"}) {
        model->setReleaseNote(QString::fromLatin1(bad));
        EXPECT_FALSE(model->releaseNoteUrl().has_value()) << bad;
    }
}

} // namespace
