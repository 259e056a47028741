#include "UpdateModel.h"

#include <Alert.h>
#include <BackendHosts.h>
#include <BundleInfo.h>
#include <EventTracker.h>
#include <HarborlineVPNKeys.h>
#include <Keel.h>
#include <L10n.h>
#include <Networking.h>
#include <ScreenNotificationNames.h>
#include <ShellLogging.h>
#include <WebLinkHosts.h>

#include <DesktopPackageOpener.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cmath>

namespace {

constexpr int kConnecting = 2;
constexpr int kConnected = 3;

QString calculating() {
    return L10n::text("update.time.calculating");
}

} // namespace

UpdateModel::Environment UpdateModel::Environment::makeDefault(std::shared_ptr<AlertPresenting> alerts,
                                                               Networking* client) {
    Networking* const given = client;
    const auto networkingOf = [given]() -> Networking& { return given ? *given : Networking::shared(); };
    Environment env;
    env.vpnStatus = [] { return Keel::makeDefault().keelManager().getCurrentVPNStatus(); };
    env.downloadPackage = [networkingOf](UpdateDownloader::ProgressHandler progress, DownloadCompletion completion) {
        return networkingOf().downloadUpdate(Endpoint::DownloadUpdate, std::move(progress),
                                                   std::move(completion));
    };
    env.downloadSignature = [networkingOf](DownloadCompletion completion) {
        Networking& networking = networkingOf();
        const QString path = Endpoint(Endpoint::DownloadUpdate).rawValue() + QStringLiteral(".sig");
        const QUrl url = BackendHosts::httpsUrl(networking.hosts().packageStorage(), path);
        return networking.updateDownloader().download(url, path.section(QLatin1Char('/'), -1), {},
                                                      std::move(completion));
    };
    env.cancelDownload = [networkingOf](const QString& id) { networkingOf().updateDownloader().cancel(id); };
    env.installer = std::make_shared<DesktopPackageOpener>();
    env.keptPackagesFolder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    env.track = [](AnalyticsEvent event, const QVariantMap& properties) {
        EventTracker::makeDefault().track(event, properties);
    };
    env.signature = PackageSignature::fromBase64(HarborlineVPNKeys().updateSigningPublicKey());
    env.alerts = std::move(alerts);
    env.runningVersion = BundleInfo::main().value(QString::fromLatin1(BundleInfo::ShortVersionKey));
    return env;
}

UpdateModel::UpdateModel(Environment environment, QObject* parent)
    : QObject(parent), m_env(std::move(environment)),
      m_center(m_env.center ? *m_env.center : NotificationCenter::defaultCenter()),
      m_releaseNote(WebLinks::Hosts::fromBundle().website), m_timeRemaining(calculating()) {
    m_reachability = m_center.addObserver(QString::fromLatin1(Networking::ReachabilityChangedNotification),
                                          [this](const Notification& n) { reachabilityChanged(n); });
}

UpdateModel::~UpdateModel() {
    *m_alive = false;
}

void UpdateModel::setForceUpdate(bool value) {
    m_forceUpdate = value;
    emit changed();
}

void UpdateModel::setAvailableVersion(const QString& value) {
    m_availableVersion = value;
    emit changed();
}

void UpdateModel::setReleaseNote(const QString& value) {
    m_releaseNote = value;
    emit changed();
}

std::optional<QUrl> UpdateModel::releaseNoteUrl() const {
    const QUrl url(m_releaseNote, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        return std::nullopt;
    return url;
}

std::optional<QString> UpdateModel::formatRemaining(double seconds) {
    // Checked before any conversion: an infinite or undefined estimate has
    // no integer value.
    if (std::isnan(seconds) || std::isinf(seconds))
        return QStringLiteral("∞");
    if (seconds < 0)
        return std::nullopt;
    const qint64 whole = static_cast<qint64>(std::ceil(std::min(seconds, 1e9)));
    const qint64 minutes = whole / 60;
    const qint64 rest = whole % 60;
    QStringList parts;
    if (minutes > 0)
        parts << L10n::format(minutes == 1 ? "update.time.minute" : "update.time.minutes",
                              {QString::number(minutes)});
    if (rest > 0 || minutes == 0)
        parts << L10n::format(rest == 1 ? "update.time.second" : "update.time.seconds", {QString::number(rest)});
    return L10n::format("update.time.remaining", {parts.join(QStringLiteral(", "))});
}

void UpdateModel::installNow() {
    m_env.preferences.setIsInstallNow(true);
    const int status = m_env.vpnStatus ? m_env.vpnStatus() : 0;
    if (status == kConnecting || status == kConnected) {
        Alert(m_env.alerts).show(L10n::text("update.available.alert.title"), L10n::text("vpn.disconnect.on.logout"));
        return;
    }
    if (m_env.track) {
        m_env.track(AnalyticsEvent::AppUpdateStart,
                    {{QStringLiteral("current"), m_env.runningVersion},
                     {QStringLiteral("available"), m_availableVersion},
                     {QStringLiteral("auto_update"), automaticUpdates()},
                     {QStringLiteral("forced"), m_forceUpdate}});
    }
    m_downloadProgress = 0.0;
    m_timeRemaining = calculating();
    m_downloading = true;
    emit changed();

    // The id is known only once the download has started; its completion
    // finds it through this shared slot.
    auto id = std::make_shared<QString>();
    const std::weak_ptr<bool> alive = m_alive;
    *id = m_env.downloadPackage(
        [this, alive](const DownloadProgress& progress, double remaining) {
            if (!alive.expired())
                progressed(progress, remaining);
        },
        [this, alive, id](const ApiResult<QString>& result) {
            if (!alive.expired())
                packageDownloaded(result, *id);
        });
    m_requestId = *id;
}

void UpdateModel::progressed(const DownloadProgress& progress, double remainingSeconds) {
    m_downloadProgress = progress.fractionCompleted();
    if (const std::optional<QString> text = formatRemaining(remainingSeconds))
        m_timeRemaining = *text;
    emit changed();
}

void UpdateModel::packageDownloaded(const ApiResult<QString>& result, const QString& id) {
    // A download that was cancelled (or replaced) ends quietly.
    if (m_requestId != id) {
        if (result.isSuccess())
            QFile::remove(result.value());
        finishDownloading();
        return;
    }
    if (!result.isSuccess()) {
        qCWarning(lcShell) << "Error:" << result.error().localizedDescription;
        m_requestId.reset();
        failed(QStringLiteral("update.download.failed.message"));
        return;
    }
    const QString packagePath = result.value();
    auto signatureId = std::make_shared<QString>();
    const std::weak_ptr<bool> alive = m_alive;
    *signatureId = m_env.downloadSignature([this, alive, packagePath, signatureId](const ApiResult<QString>& sig) {
        if (!alive.expired())
            signatureDownloaded(sig, packagePath, *signatureId);
        else if (sig.isSuccess())
            QFile::remove(sig.value());
    });
    m_requestId = *signatureId;
}

void UpdateModel::signatureDownloaded(const ApiResult<QString>& result, const QString& packagePath,
                                      const QString& id) {
    QByteArray signature;
    if (result.isSuccess()) {
        QFile file(result.value());
        if (file.open(QIODevice::ReadOnly))
            signature = file.read(4096);
        file.close();
        QFile::remove(result.value());
    }
    if (m_requestId != id) {
        QFile::remove(packagePath);
        finishDownloading();
        return;
    }
    m_requestId.reset();
    if (!result.isSuccess()) {
        qCWarning(lcShell) << "The update package has no signature:" << result.error().localizedDescription;
        QFile::remove(packagePath);
        failed(QStringLiteral("update.signature.failed.message"));
        return;
    }
    const PackageSignature::Outcome outcome = m_env.signature.verifyFile(packagePath, signature);
    if (outcome != PackageSignature::Outcome::Valid) {
        qCWarning(lcShell) << "The update package failed its signature check:" << static_cast<int>(outcome);
        QFile::remove(packagePath);
        failed(QStringLiteral("update.signature.failed.message"));
        return;
    }
    finishDownloading();
    if (!m_env.installer) {
        installerAnswered(PackageOpening::Outcome::NoHandler, packagePath);
        return;
    }
    const std::weak_ptr<bool> alive = m_alive;
    m_env.installer->open(packagePath, QString::fromLatin1(PackageType),
                          [this, alive, packagePath](PackageOpening::Outcome outcome) {
                              if (!alive.expired())
                                  installerAnswered(outcome, packagePath);
                          });
}

void UpdateModel::installerAnswered(PackageOpening::Outcome outcome, const QString& packagePath) {
    if (outcome == PackageOpening::Outcome::Opened) {
        if (m_env.terminate)
            m_env.terminate();
        return;
    }
    qCWarning(lcShell) << (outcome == PackageOpening::Outcome::NoHandler
                               ? "No installer is registered for Debian packages"
                               : "The installer did not take the update package");
    m_env.preferences.setIsInstallNow(false);
    const QString kept = keepPackage(packagePath);
    const QFileInfo file(kept);
    AlertDescription alert;
    alert.title = L10n::text("update.install.manually.title");
    alert.message = L10n::format("update.install.manually.message",
                                 {QDir::toNativeSeparators(kept), QDir::toNativeSeparators(file.absolutePath()),
                                  file.fileName()});
    alert.style = AlertStyle::Informational;
    alert.buttons = {L10n::text("ok")};
    Alert(m_env.alerts).show(std::move(alert));
}

QString UpdateModel::keepPackage(const QString& packagePath) const {
    const QString folder = m_env.keptPackagesFolder;
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return packagePath;
    const QFileInfo source(packagePath);
    if (QFileInfo(folder).canonicalFilePath() == source.absoluteDir().canonicalPath())
        return packagePath;
    // A file of the same name the user keeps there is never replaced.
    QString target = QDir(folder).filePath(source.fileName());
    for (int n = 1; QFileInfo::exists(target) && n < 100; ++n)
        target = QDir(folder).filePath(source.completeBaseName() + QStringLiteral("-%1.").arg(n) + source.suffix());
    if (QFileInfo::exists(target) || !QFile::rename(packagePath, target)) {
        qCWarning(lcShell) << "The update package could not be moved to the download folder";
        return packagePath;
    }
    return target;
}

void UpdateModel::failed(const QString& reasonKey) {
    finishDownloading();
    m_env.preferences.setIsInstallNow(false);
    AlertDescription alert;
    alert.title = L10n::text("update.download.failed.title");
    alert.message = L10n::text(reasonKey);
    alert.style = AlertStyle::Warning;
    alert.buttons = {L10n::text("update.retry"), L10n::text("update.cancel")};
    const std::weak_ptr<bool> alive = m_alive;
    alert.answer = [this, alive](int response) {
        if (response == AlertDescription::FirstButton && !alive.expired())
            installNow();
    };
    Alert(m_env.alerts).show(std::move(alert));
}

void UpdateModel::finishDownloading() {
    if (!m_downloading)
        return;
    m_downloading = false;
    emit changed();
}

void UpdateModel::cancel() {
    m_env.preferences.setIsInstallNow(false);
    if (m_requestId && m_env.cancelDownload) {
        const QString id = *m_requestId;
        m_requestId.reset();
        m_env.cancelDownload(id);
    }
    m_requestId.reset();
}

void UpdateModel::reachabilityChanged(const Notification& notification) {
    const QVariantMap* object = notification.objectAs<QVariantMap>();
    if (!object || !object->contains(QStringLiteral("reachable")))
        return;
    if (object->value(QStringLiteral("reachable")).toBool())
        return;
    if (!m_env.preferences.isInstallNow())
        return;
    cancel();
    Alert(m_env.alerts).show(L10n::text("no.internet"), L10n::text("download.interrupted"));
}

QVariantMap UpdateModel::ignoredProperties() const {
    return {{QStringLiteral("current"), m_env.runningVersion},
            {QStringLiteral("force"), m_forceUpdate},
            {QStringLiteral("auto_update"), automaticUpdates()},
            {QStringLiteral("available"), m_availableVersion}};
}

bool UpdateModel::automaticUpdates() const {
    return m_env.preferences.automaticallyCheckForUpdate() && !m_postponed;
}

void UpdateModel::remindMeLater() {
    m_env.preferences.setIsInstallNow(false);
    // Offers wait for the next run of the program; the stored choice (the
    // General pane's switch) is left as the user set it.
    m_postponed = true;
    m_center.post(QString::fromLatin1(ScreenNotificationNames::RemindMeLaterClicked));
    if (m_env.track)
        m_env.track(AnalyticsEvent::AppUpdateIgnored, ignoredProperties());
}

void UpdateModel::quit() {
    m_env.preferences.setIsInstallNow(false);
    if (m_env.track)
        m_env.track(AnalyticsEvent::AppUpdateIgnored, ignoredProperties());
    if (m_env.terminate)
        m_env.terminate();
}
