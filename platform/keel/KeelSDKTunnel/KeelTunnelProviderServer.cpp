#include "KeelTunnelProviderServer.h"

#include "KeelTunnelChannel.h"
#include "KeelTunnelMessage.h"

#include <KeelErrorCode.h>
#include <KeelLogging.h>

#include <QCoreApplication>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

KeelError invalidRequest(const QString& why) {
    return KeelError::make(KeelErrorCode::InvalidRequest, why);
}

// The socket descriptor named by the environment, when it is a stream socket
// whose peer runs as this user.
int inheritedSocket() {
    const QByteArray text =
        qgetenv(KeelTunnelProviderServer::socketEnvironmentVariable().toLatin1().constData());
    bool ok = false;
    const int fd = text.toInt(&ok);
    if (!ok || fd < 3) {
        qCWarning(lcKeel) << "extension: no tunnel socket was handed over";
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISSOCK(info.st_mode)) {
        qCWarning(lcKeel) << "extension: the handed-over descriptor is not a socket";
        return -1;
    }
    struct ucred peer {};
    socklen_t length = sizeof(peer);
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || peer.uid != ::geteuid()) {
        qCWarning(lcKeel) << "extension: the tunnel socket's peer is not this user";
        return -1;
    }
    // Processes this extension starts must not inherit the socket.
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    return fd;
}

} // namespace

KeelTunnelProviderServer::KeelTunnelProviderServer(std::unique_ptr<KeelPacketTunnelProvider> provider,
                                                   KeelTunnelChannel* channel, QObject* parent)
    : QObject(parent), provider_(std::move(provider)), channel_(channel) {
    channel_->setParent(this);
    connect(channel_, &KeelTunnelChannel::messageReceived, this, &KeelTunnelProviderServer::handle);
    connect(channel_, &KeelTunnelChannel::closed, this, &KeelTunnelProviderServer::channelClosed);
    QPointer<KeelTunnelProviderServer> self(this);
    provider_->setCancelHandler([self](std::optional<KeelError> error) {
        if (self && self->channel_)
            self->channel_->send(KeelTunnelMessage::cancelled(error));
    });
    if (!channel_->isOpen())
        QMetaObject::invokeMethod(this, &KeelTunnelProviderServer::channelClosed, Qt::QueuedConnection);
}

KeelTunnelProviderServer::~KeelTunnelProviderServer() {
    provider_->setCancelHandler(nullptr);
    if (provider_->status() != KeelPacketTunnelProvider::Status::Stopped) {
        provider_->stopTunnel(KeelStopReason::None, nullptr);
    }
}

QString KeelTunnelProviderServer::socketEnvironmentVariable() {
    return QStringLiteral("HV_KEEL_TUNNEL_FD");
}

bool KeelTunnelProviderServer::startSystemExtensionMode(const ProviderFactory& factory) {
    const int fd = inheritedSocket();
    qunsetenv(socketEnvironmentVariable().toLatin1().constData());
    if (fd < 0 || !factory)
        return false;
    auto provider = factory();
    if (!provider)
        return false;
    auto* server = new KeelTunnelProviderServer(std::move(provider), new KeelTunnelChannel(fd),
                                                QCoreApplication::instance());
    connect(server, &KeelTunnelProviderServer::finished, QCoreApplication::instance(),
            &QCoreApplication::quit, Qt::QueuedConnection);
    return true;
}

std::function<void(std::optional<KeelError>, std::optional<QByteArray>)>
KeelTunnelProviderServer::replier(qint64 id) {
    auto answered = std::make_shared<bool>(false);
    QPointer<KeelTunnelProviderServer> self(this);
    return [self, id, answered](std::optional<KeelError> error, std::optional<QByteArray> data) {
        if (*answered) {
            qCWarning(lcKeel) << "extension: request" << id
                              << "was answered twice; the second answer is dropped";
            return;
        }
        *answered = true;
        if (self && self->channel_)
            self->channel_->send(KeelTunnelMessage::reply(id, error, data));
    };
}

void KeelTunnelProviderServer::handle(const QJsonObject& message) {
    const QString type = KeelTunnelMessage::typeOf(message);
    if (type == KeelTunnelMessage::Wake) {
        provider_->wake();
        return;
    }
    const auto id = KeelTunnelMessage::idOf(message);
    if (!id) {
        qCWarning(lcKeel) << "extension: a request without a usable id; closing";
        channel_->close();
        return;
    }
    if (type == KeelTunnelMessage::Start) {
        handleStart(*id, message);
    } else if (type == KeelTunnelMessage::Stop) {
        handleStop(*id, message);
    } else if (type == KeelTunnelMessage::AppMessage) {
        handleAppMessage(*id, message);
    } else if (type == KeelTunnelMessage::Sleep) {
        handleSleep(*id);
    } else {
        replier (*id)(invalidRequest(QStringLiteral("Unknown request type.")), std::nullopt);
    }
}

void KeelTunnelProviderServer::handleStart(qint64 id, const QJsonObject& message) {
    auto reply = replier(id);
    if (message.value(QStringLiteral("version")).toInt(-1) != KeelTunnelMessage::ProtocolVersion) {
        reply(invalidRequest(QStringLiteral("Unsupported protocol version.")), std::nullopt);
        return;
    }
    const QJsonValue options = message.value(QStringLiteral("options"));
    if (!options.isObject()) {
        reply(invalidRequest(QStringLiteral("The start request has no options.")), std::nullopt);
        return;
    }
    provider_->startTunnel(options.toObject().toVariantMap(), [reply](std::optional<KeelError> error) {
        reply(std::move(error), std::nullopt);
    });
}

void KeelTunnelProviderServer::handleStop(qint64 id, const QJsonObject& message) {
    auto reply = replier(id);
    KeelStopReason reason{};
    const QJsonValue value = message.value(QStringLiteral("reason"));
    if (!value.isDouble() || !keelStopReasonFromInt(value.toInt(-1), &reason)) {
        reply(invalidRequest(QStringLiteral("Unknown stop reason.")), std::nullopt);
        return;
    }
    provider_->stopTunnel(reason, [reply]() { reply(std::nullopt, std::nullopt); });
}

void KeelTunnelProviderServer::handleAppMessage(qint64 id, const QJsonObject& message) {
    auto reply = replier(id);
    bool ok = false;
    const auto data = KeelTunnelMessage::dataOf(message, &ok);
    if (!ok || !data) {
        reply(invalidRequest(QStringLiteral("The message has no valid data.")), std::nullopt);
        return;
    }
    provider_->handleAppMessage(
        *data, [reply](std::optional<QByteArray> answer) { reply(std::nullopt, std::move(answer)); });
}

void KeelTunnelProviderServer::handleSleep(qint64 id) {
    auto reply = replier(id);
    provider_->sleep([reply]() { reply(std::nullopt, std::nullopt); });
}

void KeelTunnelProviderServer::channelClosed() {
    if (finished_)
        return;
    finished_ = true;
    if (provider_->status() != KeelPacketTunnelProvider::Status::Stopped) {
        provider_->stopTunnel(KeelStopReason::None, nullptr);
    }
    emit finished();
}
