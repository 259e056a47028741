#include "KeelExtensionTunnelSession.h"

#include <KeelErrorCode.h>
#include <KeelLogging.h>
#include <KeelTunnelChannel.h>
#include <KeelTunnelMessage.h>
#include <KeelTunnelProviderServer.h>

#include <QProcess>
#include <QProcessEnvironment>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

KeelError aborted(const QString& why) {
    return KeelError::make(KeelErrorCode::DialAborted, why);
}

// The error of a reply; a malformed one counts as an invalid answer.
std::optional<KeelError> replyError(const QJsonObject& reply) {
    bool ok = false;
    auto error = KeelTunnelMessage::errorOf(reply, &ok);
    if (!ok)
        return KeelError::make(KeelErrorCode::InvalidRequest,
                               QStringLiteral("The extension answered with a malformed error."));
    return error;
}

} // namespace

KeelExtensionTunnelSession::KeelExtensionTunnelSession(QString program, QString providerId, Clock& clock,
                                                       std::chrono::milliseconds stopTimeout)
    : program_(std::move(program)), providerId_(std::move(providerId)), stopTimeout_(stopTimeout),
      stopTimer_(clock) {}

KeelExtensionTunnelSession::~KeelExtensionTunnelSession() {
    stopTimer_.stop();
    pending_.clear(); // nobody is left to tell
    if (channel_) {
        channel_->disconnect(this);
        delete channel_;
    }
    if (process_) {
        process_->disconnect(this);
        killProcess();
    }
}

bool KeelExtensionTunnelSession::launch(QString* error) {
    int fds[2] = {-1, -1};
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) {
        *error = QStringLiteral("no socket pair for the extension");
        return false;
    }
    const int childFd = fds[1];
    process_ = new QProcess(this);
    process_->setProgram(program_);
    process_->setArguments({QStringLiteral("--provider"), providerId_});
    process_->setProcessChannelMode(QProcess::ForwardedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(KeelTunnelProviderServer::socketEnvironmentVariable(), QString::number(childFd));
    process_->setProcessEnvironment(environment);
    // Only the extension gets its end of the socket: it stays close-on-exec
    // everywhere but in the forked child.
    process_->setChildProcessModifier([childFd]() { ::fcntl(childFd, F_SETFD, 0); });
    connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError processError) {
        if (processError == QProcess::FailedToStart) {
            qCWarning(lcKeel) << "extension program could not be started:" << program_;
            closeChannel();
        }
    });
    connect(process_, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
        qCDebug(lcKeel) << "extension exited, code" << exitCode << "status" << status;
        closeChannel();
    });

    channel_ = new KeelTunnelChannel(fds[0], this);
    connect(channel_, &KeelTunnelChannel::messageReceived, this, &KeelExtensionTunnelSession::handleMessage);
    connect(channel_, &KeelTunnelChannel::closed, this, &KeelExtensionTunnelSession::channelClosed);

    process_->start();
    ::close(childFd);
    return true;
}

void KeelExtensionTunnelSession::start(const QVariantMap& options, StartCompletion completion) {
    if (process_) {
        completion(KeelError::make(KeelErrorCode::TunnelAlreadyStarted,
                                   QStringLiteral("The tunnel is already started.")));
        return;
    }
    QString error;
    if (!launch(&error)) {
        completion(aborted(error));
        return;
    }
    request(KeelTunnelMessage::start(nextId_, options),
            [this, completion](std::optional<KeelError> transportError, const QJsonObject& reply) {
                std::optional<KeelError> error = transportError ? transportError : replyError(reply);
                started_ = !error;
                if (error && channel_)
                    closeChannel();
                completion(std::move(error));
            });
}

void KeelExtensionTunnelSession::stop(KeelStopReason reason, Completion completion) {
    if (!channel_ || !channel_->isOpen()) {
        started_ = false;
        if (completion)
            completion();
        return;
    }
    stopping_ = true;
    request(KeelTunnelMessage::stop(nextId_, reason),
            [this, completion](std::optional<KeelError>, const QJsonObject&) {
                started_ = false;
                closeChannel();
                if (completion)
                    completion();
            });
    // Whatever happens, the extension is gone after the stop timeout.
    stopTimer_.start(stopTimeout_, [this]() {
        qCWarning(lcKeel) << "extension did not stop in time; killing it";
        killProcess();
        closeChannel();
    });
}

void KeelExtensionTunnelSession::sendAppMessage(const QByteArray& message, MessageCompletion completion) {
    if (!channel_ || !channel_->isOpen()) {
        if (completion)
            completion(std::nullopt);
        return;
    }
    request(KeelTunnelMessage::appMessage(nextId_, message),
            [completion](std::optional<KeelError> transportError, const QJsonObject& reply) {
                if (!completion)
                    return;
                bool ok = false;
                auto data = transportError ? std::nullopt : KeelTunnelMessage::dataOf(reply, &ok);
                completion(std::move(data));
            });
}

void KeelExtensionTunnelSession::sleep(Completion completion) {
    if (!channel_ || !channel_->isOpen()) {
        if (completion)
            completion();
        return;
    }
    request(KeelTunnelMessage::sleep(nextId_), [completion](std::optional<KeelError>, const QJsonObject&) {
        if (completion)
            completion();
    });
}

void KeelExtensionTunnelSession::wake() {
    if (channel_ && channel_->isOpen())
        channel_->send(KeelTunnelMessage::wake());
}

bool KeelExtensionTunnelSession::isIdle() const {
    const bool channelDone = !channel_ || !channel_->isOpen();
    const bool processDone = !process_ || process_->state() == QProcess::NotRunning;
    return channelDone && processDone && pending_.isEmpty();
}

void KeelExtensionTunnelSession::request(QJsonObject message, ReplyHandler handler) {
    const qint64 id = nextId_++;
    pending_.insert(id, std::move(handler));
    if (!channel_->send(message)) {
        auto failed = pending_.take(id);
        failed(aborted(QStringLiteral("The extension cannot be reached.")), {});
    }
}

void KeelExtensionTunnelSession::handleMessage(const QJsonObject& message) {
    const QString type = KeelTunnelMessage::typeOf(message);
    if (type == KeelTunnelMessage::Reply) {
        const auto id = KeelTunnelMessage::idOf(message);
        if (!id || !pending_.contains(*id)) {
            qCWarning(lcKeel) << "extension answered a request it was not asked; closing";
            closeChannel();
            return;
        }
        auto handler = pending_.take(*id);
        handler(std::nullopt, message);
        return;
    }
    if (type == KeelTunnelMessage::Cancelled) {
        bool ok = false;
        auto error = KeelTunnelMessage::errorOf(message, &ok);
        const bool wasStarted = std::exchange(started_, false);
        closeChannel();
        if (wasStarted && !stopping_)
            ended(error ? error
                        : KeelError::make(KeelErrorCode::ConnectionLost,
                                          QStringLiteral("The tunnel was cancelled.")));
        return;
    }
    qCWarning(lcKeel) << "extension sent an unknown message; closing";
    closeChannel();
}

void KeelExtensionTunnelSession::closeChannel() {
    if (channel_ && channel_->isOpen()) {
        channel_->close(); // emits closed(), handled below
    } else if (!pending_.isEmpty()) {
        channelClosed();
    }
}

void KeelExtensionTunnelSession::channelClosed() {
    stopTimer_.stop();
    // Answer what is still open, oldest first; handlers may add nothing new
    // since the channel is closed.
    auto pending = std::exchange(pending_, {});
    QList<qint64> ids = pending.keys();
    std::sort(ids.begin(), ids.end());
    for (qint64 id : ids)
        pending.value(id)(aborted(QStringLiteral("The extension went away.")), {});

    const bool wasStarted = std::exchange(started_, false);
    if (wasStarted && !stopping_) {
        ended(KeelError::make(KeelErrorCode::ConnectionLost, QStringLiteral("The tunnel extension ended.")));
    }
    // The extension exits when its socket closes; one that lingers is killed.
    if (process_ && process_->state() != QProcess::NotRunning) {
        stopTimer_.start(stopTimeout_, [this]() { killProcess(); });
    }
}

void KeelExtensionTunnelSession::killProcess() {
    if (!process_ || process_->state() == QProcess::NotRunning)
        return;
    process_->kill();
    process_->waitForFinished(1000);
}
