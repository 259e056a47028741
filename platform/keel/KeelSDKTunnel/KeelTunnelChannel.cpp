#include "KeelTunnelChannel.h"

#include <KeelLogging.h>

#include <QLocalSocket>
#include <QPointer>

#include <unistd.h>

KeelTunnelChannel::KeelTunnelChannel(qintptr fd, QObject* parent)
    : QObject(parent), socket_(new QLocalSocket(this)) {
    if (!socket_->setSocketDescriptor(fd, QLocalSocket::ConnectedState, QIODevice::ReadWrite)) {
        qCWarning(lcKeel) << "tunnel channel: unusable socket";
        if (fd >= 0)
            ::close(static_cast<int>(fd));
        closed_ = true;
        return;
    }
    connect(socket_, &QLocalSocket::readyRead, this, &KeelTunnelChannel::readFrames);
    connect(socket_, &QLocalSocket::disconnected, this, &KeelTunnelChannel::markClosed);
    connect(socket_, &QLocalSocket::errorOccurred, this, [this](QLocalSocket::LocalSocketError error) {
        if (error != QLocalSocket::PeerClosedError)
            qCDebug(lcKeel) << "tunnel channel: socket error" << error;
        markClosed();
    });
}

KeelTunnelChannel::~KeelTunnelChannel() {
    socket_->disconnect(this);
    socket_->abort();
}

bool KeelTunnelChannel::isOpen() const {
    return !closed_;
}

bool KeelTunnelChannel::send(const QJsonObject& message) {
    if (closed_)
        return false;
    const QByteArray frame = KeelTunnelFrameReader::encode(message);
    if (frame.isEmpty()) {
        qCWarning(lcKeel) << "tunnel channel: message too large, not sent";
        return false;
    }
    return socket_->write(frame) == frame.size();
}

void KeelTunnelChannel::close() {
    if (closed_)
        return;
    socket_->flush();
    socket_->disconnectFromServer();
    markClosed();
}

void KeelTunnelChannel::readFrames() {
    reader_.append(socket_->readAll());
    QJsonObject message;
    QString error;
    for (;;) {
        if (closed_)
            return;
        switch (reader_.next(&message, &error)) {
        case KeelTunnelFrameReader::Result::NeedMore:
            return;
        case KeelTunnelFrameReader::Result::Error:
            qCWarning(lcKeel) << "tunnel channel:" << error << "- closing";
            socket_->abort();
            markClosed();
            return;
        case KeelTunnelFrameReader::Result::Message: {
            // A receiver may let go of the channel while handling a message.
            QPointer<KeelTunnelChannel> alive(this);
            emit messageReceived(message);
            if (!alive)
                return;
            break;
        }
        }
    }
}

void KeelTunnelChannel::markClosed() {
    if (closed_)
        return;
    closed_ = true;
    emit closed();
}
