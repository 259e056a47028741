#include "UpdateDownloader.h"

#include "ApiLogging.h"
#include "BundleInfo.h"
#include "Dispatch.h"
#include "LogRedaction.h"
#include "NetworkErrors.h"
#include "ReplyWatchdog.h"

#include <QDir>
#include <QNetworkReply>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUuid>

#include <cmath>
#include <limits>

double DownloadProgress::fractionCompleted() const {
    if (totalUnitCount <= 0)
        return 0.0;
    return static_cast<double>(completedUnitCount) / static_cast<double>(totalUnitCount);
}

struct UpdateDownloader::Task {
    QPointer<QNetworkReply> reply;
    std::unique_ptr<QSaveFile> file;
    std::unique_ptr<ReplyWatchdog> watchdog;
    std::int64_t startMs = 0;
    bool writeFailed = false;
    ProgressHandler progress;
    Completion completion;
};

namespace {

bool isPlainFileName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

} // namespace

UpdateDownloader::UpdateDownloader(std::shared_ptr<QNetworkAccessManager> network,
                                   QSslConfiguration sslConfiguration, QString downloadsFolder, Clock& clock,
                                   std::chrono::milliseconds timeout)
    : m_network(std::move(network)), m_sslConfiguration(std::move(sslConfiguration)),
      m_folder(std::move(downloadsFolder)), m_clock(clock), m_timeout(timeout) {}

UpdateDownloader::~UpdateDownloader() {
    for (const auto& task : std::as_const(m_tasks)) {
        task->completion = nullptr;
        if (!task->reply)
            continue;
        QObject::disconnect(task->reply, nullptr, nullptr, nullptr);
        task->reply->abort();
        task->reply->deleteLater();
        if (task->file)
            task->file->cancelWriting();
    }
}

QString UpdateDownloader::download(const QUrl& url, const QString& fileName, ProgressHandler progress,
                                   Completion completion) {
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    auto task = std::make_shared<Task>();
    task->progress = std::move(progress);
    task->completion = std::move(completion);
    task->startMs = m_clock.monotonicMs();
    m_tasks.insert(id, task);

    if (!isPlainFileName(fileName) || !QDir().mkpath(m_folder)) {
        qCWarning(lcApi) << "the update cannot be written to the downloads folder";
        Dispatch::mainAsync([this, id] { finish(id); });
        return id;
    }
    task->file = std::make_unique<QSaveFile>(QDir(m_folder).filePath(fileName));
    if (!task->file->open(QIODevice::WriteOnly)) {
        task->writeFailed = true;
        Dispatch::mainAsync([this, id] { finish(id); });
        return id;
    }

    QNetworkRequest request(url);
    request.setSslConfiguration(m_sslConfiguration);
    QNetworkReply* reply = m_network->get(request);
    task->reply = reply;
    task->watchdog = std::make_unique<ReplyWatchdog>(reply, m_clock, m_timeout);
    qCDebug(lcApi).noquote() << "downloading" << LogRedaction::withoutQuery(url);

    QObject::connect(reply, &QNetworkReply::readyRead, reply, [task] {
        if (task->writeFailed || !task->reply)
            return;
        const QByteArray chunk = task->reply->readAll();
        if (task->file->write(chunk) != chunk.size()) {
            task->writeFailed = true;
            task->reply->abort();
        }
    });
    QObject::connect(
        reply, &QNetworkReply::downloadProgress, reply, [this, task](qint64 received, qint64 total) {
            if (!task->progress)
                return;
            const DownloadProgress progress{received, total > 0 ? total : -1};
            const double fraction = progress.fractionCompleted();
            const double elapsed = static_cast<double>(m_clock.monotonicMs() - task->startMs) / 1000.0;
            task->progress(progress, remainingSeconds(elapsed, fraction));
        });
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, id] { finish(id); });
    return id;
}

void UpdateDownloader::finish(const QString& id) {
    const std::shared_ptr<Task> task = m_tasks.take(id);
    if (!task)
        return;
    const Completion completion = std::move(task->completion);

    std::optional<RequestError> error;
    QString path;
    QNetworkReply* reply = task->reply;
    const bool timedOut = task->watchdog && task->watchdog->timedOut();
    task->watchdog.reset();
    if (reply) {
        if (!task->writeFailed && task->file)
            task->file->write(reply->readAll());
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (task->writeFailed) {
            error = NetworkErrors::unknownDownloadError();
        } else if (timedOut || (reply->error() != QNetworkReply::NoError && !status.isValid())) {
            error = NetworkErrors::transportError(reply->error(), timedOut);
        } else if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299)) {
            error = NetworkErrors::statusError(status.toInt());
        } else if (reply->error() != QNetworkReply::NoError) {
            error = NetworkErrors::transportError(reply->error(), false);
        }
        reply->deleteLater();
    } else {
        error = NetworkErrors::unknownDownloadError();
    }

    if (task->file) {
        if (!error && task->file->commit()) {
            path = task->file->fileName();
        } else {
            task->file->cancelWriting();
            if (!error)
                error = NetworkErrors::unknownDownloadError();
        }
    }
    if (!completion)
        return;
    completion(error ? ApiResult<QString>::failure(*error) : ApiResult<QString>::success(path));
}

double UpdateDownloader::remainingSeconds(double elapsedSeconds, double fraction) {
    if (fraction <= 0.0)
        return std::numeric_limits<double>::infinity();
    return std::ceil(elapsedSeconds * ((1.0 - fraction) / fraction));
}

bool UpdateDownloader::cancel(const QString& id) {
    const auto task = m_tasks.value(id);
    if (!task || !task->reply)
        return false;
    task->reply->abort();
    return true;
}

QStringList UpdateDownloader::downloadRequests() const {
    return m_tasks.keys();
}

QString UpdateDownloader::defaultDownloadsFolder() {
    const QString home = qEnvironmentVariable("HARBORLINEVPN_HOME");
    QString base = home.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                                  : QDir(home).filePath(QStringLiteral("data"));
    if (base.isEmpty())
        base = QDir::home().filePath(QStringLiteral(".local/share"));
    QString identifier =
        BundleInfo::main().value(QString::fromLatin1(BundleInfo::ApplicationBundleIdentifierKey));
    if (identifier.isEmpty() || identifier.contains(QLatin1Char('/')) ||
        identifier.startsWith(QLatin1Char('.')))
        identifier = QStringLiteral("HarborlineVPN");
    return QDir(QDir(base).filePath(identifier)).filePath(QStringLiteral("Downloads"));
}
