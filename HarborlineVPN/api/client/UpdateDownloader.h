#pragma once

#include "ApiResult.h"
#include "Clock.h"

#include <QMap>
#include <QNetworkAccessManager>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>

// How far a download has come.
struct DownloadProgress {
    qint64 completedUnitCount = 0;
    // -1 while the size is unknown.
    qint64 totalUnitCount = -1;

    double fractionCompleted() const;
};

// Downloads update packages into the application's own downloads folder,
// under a file name the caller fixes (never one the server suggests). The
// package is written to a temporary file beside the destination and takes
// the destination's place only once it is complete and the server answered
// with a status of 200-299; an earlier package of that name is replaced,
// and nothing outside the folder is written or removed.
//
// Runs on the main thread; progress reports and the one completion of each
// download arrive there.
class UpdateDownloader {
public:
    // The progress and the estimated seconds left: ceil(elapsed * (1 - f) / f)
    // for the fraction f done, infinite while f is 0.
    using ProgressHandler = std::function<void(const DownloadProgress& progress, double remainingSeconds)>;
    // The downloaded file's path, or an error.
    using Completion = std::function<void(const ApiResult<QString>& result)>;

    UpdateDownloader(std::shared_ptr<QNetworkAccessManager> network, QSslConfiguration sslConfiguration,
                     QString downloadsFolder = defaultDownloadsFolder(), Clock& clock = Clock::defaultClock(),
                     std::chrono::milliseconds timeout = std::chrono::milliseconds(60000));
    ~UpdateDownloader();

    // Starts a download and returns its id. `fileName` must be a plain file
    // name; anything else fails the download.
    QString download(const QUrl& url, const QString& fileName, ProgressHandler progress,
                     Completion completion);

    // Cancels a running download (it completes with the cancellation error).
    // False for an unknown id.
    bool cancel(const QString& id);

    // The ids of the downloads in flight.
    QStringList downloadRequests() const;

    const QString& downloadsFolder() const { return m_folder; }

    // ceil(elapsed * (1 - fraction) / fraction); infinite at fraction 0.
    static double remainingSeconds(double elapsedSeconds, double fraction);

    // "<data folder>/<application bundle identifier>/Downloads", where the
    // data folder is "$HARBORLINEVPN_HOME/data" when that is set, else the
    // user's XDG data folder.
    static QString defaultDownloadsFolder();

private:
    struct Task;
    void finish(const QString& id);

    std::shared_ptr<QNetworkAccessManager> m_network;
    QSslConfiguration m_sslConfiguration;
    QString m_folder;
    Clock& m_clock;
    std::chrono::milliseconds m_timeout;
    QMap<QString, std::shared_ptr<Task>> m_tasks;
};
