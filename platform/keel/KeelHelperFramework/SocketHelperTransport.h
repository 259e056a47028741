#pragma once

#include "HelperTransport.h"

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <chrono>
#include <map>
#include <memory>

namespace hv::helper {
class FrameDecoder;
}

// HelperTransport over the helper's Unix-domain socket and its frames (see
// the helper's FrameFormat.md). A connection is opened for the first request
// and shared by the requests sent while it is open; it is closed as soon as
// no request waits for an answer, so that the helper can end. Everything
// runs on the thread the transport lives in, driven by its event loop.
class SocketHelperTransport : public QObject, public HelperTransport {
public:
    explicit SocketHelperTransport(QString socketPath,
                                   std::chrono::milliseconds timeout = std::chrono::seconds(30),
                                   QObject* parent = nullptr);
    ~SocketHelperTransport() override;

    void send(const QStringList& request, LogHandler onLog, ReplyHandler onReply) override;

    const QString& socketPath() const { return m_socketPath; }

private:
    struct Pending {
        LogHandler onLog;
        ReplyHandler onReply;
        std::unique_ptr<QTimer> timer;
        quint64 connection = 0; // the connection the request went out on
    };

    bool open();
    void closeConnection();
    void onReadable();
    void onWritable();
    void flush();
    void complete(quint32 id, const HelperReply& reply);
    // Answers every request still waiting on `connection` with a failure.
    void failConnection(quint64 connection);
    void failLater(ReplyHandler onReply);

    QString m_socketPath;
    std::chrono::milliseconds m_timeout;
    int m_fd = -1;
    std::unique_ptr<QSocketNotifier> m_readNotifier;
    std::unique_ptr<QSocketNotifier> m_writeNotifier;
    std::unique_ptr<hv::helper::FrameDecoder> m_decoder;
    QByteArray m_out;
    std::map<quint32, Pending> m_pending;
    quint32 m_nextId = 1;
    quint64 m_connection = 0; // counts the connections opened, to tell them apart
    bool m_destroying = false;
};
