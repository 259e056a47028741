#pragma once

#include <AlertPresenting.h>
#include <AnalyticsEvent.h>
#include <ApiResult.h>
#include <NotificationCenter.h>
#include <PackageOpening.h>
#include <PackageSignature.h>
#include <PreservedPreferences.h>
#include <UpdateDownloader.h>

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>

class Networking;

#include <functional>
#include <memory>
#include <optional>

// The update page's logic: the offered version and its release notes, the
// package download with progress and time remaining, and the hand-off of
// the package to the desktop's installer.
//
// A package is handed over only once it is verified: the detached signature
// beside it (the package's address followed by ".sig") is downloaded as
// well and checked against the build's signing key. A bad or missing
// signature deletes the package and shows an error whose first button
// tries again; so does a failed download. A download the user (or a lost
// network) cancelled shows no error.
//
// The package is a Debian package, handed to the desktop's handler of its
// type; once the handler has it, the application ends. When there is no
// handler, or it fails, the package is kept in the user's download folder
// and an alert names the file and the command that installs it; the
// application goes on.
class UpdateModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool forceUpdate READ forceUpdate WRITE setForceUpdate NOTIFY changed)
    Q_PROPERTY(double downloadProgress READ downloadProgress NOTIFY changed)
    Q_PROPERTY(bool downloading READ downloading NOTIFY changed)
    Q_PROPERTY(QString timeRemaining READ timeRemaining NOTIFY changed)
    Q_PROPERTY(QString availableVersion READ availableVersion WRITE setAvailableVersion NOTIFY changed)
    Q_PROPERTY(QString releaseNote READ releaseNote WRITE setReleaseNote NOTIFY changed)

public:
    using DownloadCompletion = UpdateDownloader::Completion;
    struct Environment {
        // The SDK's VPN status (2 connecting, 3 connected).
        std::function<int()> vpnStatus;
        // Starts the package download; returns its id.
        std::function<QString(UpdateDownloader::ProgressHandler, DownloadCompletion)> downloadPackage;
        // Starts the download of the package's signature; returns its id.
        std::function<QString(DownloadCompletion)> downloadSignature;
        // Cancels a download by id (it then completes with an error).
        std::function<void(const QString& id)> cancelDownload;
        // Hands a verified package to the desktop's installer.
        std::shared_ptr<PackageOpening> installer;
        // Where a package no installer opened is kept for the user (the
        // download folder); the application's own downloads folder when
        // empty or not writable.
        QString keptPackagesFolder;
        // Ends the application (through its quit check).
        std::function<void()> terminate;
        std::function<void(AnalyticsEvent, const QVariantMap&)> track;
        PackageSignature signature{QByteArray()};
        std::shared_ptr<AlertPresenting> alerts;
        NotificationCenter* center = nullptr; // the default centre
        QString runningVersion;
        PreservedPreferences preferences;

        // The process's own: the back-end client (the shared one unless
        // given), the build's signing key, the SDK, the desktop and analytics.
        static Environment makeDefault(std::shared_ptr<AlertPresenting> alerts, Networking* networking = nullptr);
    };

    explicit UpdateModel(Environment environment, QObject* parent = nullptr);
    ~UpdateModel() override;

    bool forceUpdate() const { return m_forceUpdate; }
    void setForceUpdate(bool value);
    double downloadProgress() const { return m_downloadProgress; }
    bool downloading() const { return m_downloading; }
    QString timeRemaining() const { return m_timeRemaining; }
    QString availableVersion() const { return m_availableVersion; }
    void setAvailableVersion(const QString& value);
    QString releaseNote() const { return m_releaseNote; }
    void setReleaseNote(const QString& value);
    // The release notes' address; none when `releaseNote` is not a valid one.
    std::optional<QUrl> releaseNoteUrl() const;
    const std::optional<QString>& requestId() const { return m_requestId; }

    void installNow();
    void remindMeLater();
    void quit();
    void cancel();

    // The remaining time as the page shows it: "∞" for an infinite (or not
    // a number) estimate, else minutes and seconds with the remaining
    // phrase; none when there is nothing to show.
    static std::optional<QString> formatRemaining(double seconds);

    // The MIME type of the update package.
    static constexpr const char* PackageType = "application/vnd.debian.binary-package";

signals:
    void changed();

private:
    void reachabilityChanged(const Notification& notification);
    void progressed(const DownloadProgress& progress, double remainingSeconds);
    void packageDownloaded(const ApiResult<QString>& result, const QString& id);
    void signatureDownloaded(const ApiResult<QString>& result, const QString& packagePath, const QString& id);
    void failed(const QString& reasonKey);
    void installerAnswered(PackageOpening::Outcome outcome, const QString& packagePath);
    // Moves the package to the kept-packages folder; where it now is.
    QString keepPackage(const QString& packagePath) const;
    void finishDownloading();
    QVariantMap ignoredProperties() const;
    // "auto_update" of the analytics events: the stored choice, off for the
    // rest of the run after a remind-me-later.
    bool automaticUpdates() const;

    Environment m_env;
    NotificationCenter& m_center;
    NotificationCenter::Observation m_reachability;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

    std::optional<QString> m_requestId;
    QString m_releaseNote;
    bool m_forceUpdate = false;
    double m_downloadProgress = 0.0;
    bool m_downloading = false;
    QString m_timeRemaining;
    QString m_availableVersion = QStringLiteral("1.0.0");
    bool m_postponed = false;
};
