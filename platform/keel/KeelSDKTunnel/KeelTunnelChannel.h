#pragma once

#include "KeelTunnelFrameReader.h"

#include <QJsonObject>
#include <QObject>

class QLocalSocket;

// One end of the private socket between the SDK and a packet-tunnel
// extension, carrying framed JSON messages (see KeelTunnelMessage). A
// malformed frame closes the channel. Lives on a thread with an event loop.
class KeelTunnelChannel : public QObject {
    Q_OBJECT
public:
    // Takes ownership of the connected stream socket `fd`.
    explicit KeelTunnelChannel(qintptr fd, QObject* parent = nullptr);
    ~KeelTunnelChannel() override;

    bool isOpen() const;
    // Queues one message; false when the channel is closed or the message too
    // large.
    bool send(const QJsonObject& message);
    // Writes what is queued, then closes.
    void close();

signals:
    void messageReceived(const QJsonObject& message);
    // Emitted once, when the other end went away, a frame was malformed or
    // close() was called.
    void closed();

private:
    void readFrames();
    void markClosed();

    QLocalSocket* socket_;
    KeelTunnelFrameReader reader_;
    bool closed_ = false;
};
