#include "SocketHelperTransport.h"

#include "FrameDecoder.h"
#include "WireCodec.h"

#include <QLoggingCategory>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcHelperTransport, "hv.keel.helpertransport", QtWarningMsg)

using hv::helper::FrameType;
using hv::helper::WireCodec;

namespace {

// Notifiers may be deleted from inside their own signal; let the event loop do it.
void retire(std::unique_ptr<QSocketNotifier>& notifier) {
    if (notifier) {
        notifier->setEnabled(false);
        notifier.release()->deleteLater();
    }
}

} // namespace

SocketHelperTransport::SocketHelperTransport(QString socketPath, std::chrono::milliseconds timeout,
                                             QObject* parent)
    : QObject(parent), m_socketPath(std::move(socketPath)), m_timeout(timeout) {}

SocketHelperTransport::~SocketHelperTransport() {
    // Whoever still waits is told, once, that no answer will come.
    m_destroying = true;
    std::map<quint32, Pending> pending = std::move(m_pending);
    m_pending.clear();
    closeConnection();
    for (auto& [id, request] : pending) {
        request.onReply(HelperReply::failed());
    }
}

void SocketHelperTransport::send(const QStringList& request, LogHandler onLog, ReplyHandler onReply) {
    std::vector<std::string> strings;
    for (const QString& text : request) {
        strings.push_back(text.toStdString());
    }
    const std::string payload = WireCodec::encodeStringArray(strings);
    if (m_destroying) {
        onReply(HelperReply::failed());
        return;
    }
    if (payload.size() > hv::helper::kMaxRequestPayload) {
        qCWarning(lcHelperTransport) << "request too large for the helper";
        failLater(std::move(onReply));
        return;
    }
    if (m_fd < 0 && !open()) {
        failLater(std::move(onReply));
        return;
    }
    quint32 id = m_nextId++;
    if (id == 0) { // 0 is the helper's id for a stream it could not decode
        id = m_nextId++;
    }
    Pending entry{std::move(onLog), std::move(onReply), std::make_unique<QTimer>(), m_connection};
    entry.timer->setSingleShot(true);
    connect(entry.timer.get(), &QTimer::timeout, this, [this, id] {
        qCWarning(lcHelperTransport) << "the helper did not answer in time";
        complete(id, HelperReply::failed());
    });
    entry.timer->start(m_timeout);
    m_pending.emplace(id, std::move(entry));
    const std::string frame = WireCodec::encodeFrame(FrameType::Request, id, payload);
    m_out.append(frame.data(), static_cast<qsizetype>(frame.size()));
    flush();
}

bool SocketHelperTransport::open() {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = m_socketPath.toLocal8Bit();
    if (path.isEmpty() || static_cast<std::size_t>(path.size()) >= sizeof address.sun_path) {
        qCWarning(lcHelperTransport) << "invalid helper socket path";
        return false;
    }
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        return false;
    }
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        qCWarning(lcHelperTransport) << "cannot reach the helper:" << std::strerror(errno);
        ::close(fd);
        return false;
    }
    m_fd = fd;
    ++m_connection;
    m_decoder = std::make_unique<hv::helper::FrameDecoder>(
        hv::helper::kMaxHelperPayload,
        std::initializer_list<FrameType>{FrameType::Reply, FrameType::LogLine});
    m_readNotifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(m_readNotifier.get(), &QSocketNotifier::activated, this, [this] { onReadable(); });
    m_writeNotifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write);
    m_writeNotifier->setEnabled(false);
    connect(m_writeNotifier.get(), &QSocketNotifier::activated, this, [this] { onWritable(); });
    return true;
}

void SocketHelperTransport::closeConnection() {
    retire(m_readNotifier);
    retire(m_writeNotifier);
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    m_decoder.reset();
    m_out.clear();
}

void SocketHelperTransport::flush() {
    while (!m_out.isEmpty() && m_fd >= 0) {
        const ssize_t n =
            ::send(m_fd, m_out.constData(), static_cast<std::size_t>(m_out.size()), MSG_NOSIGNAL);
        if (n > 0) {
            m_out.remove(0, static_cast<qsizetype>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            m_writeNotifier->setEnabled(true);
            return;
        }
        qCWarning(lcHelperTransport) << "the helper closed the connection";
        // Not from inside send(): answers never come before it returns.
        m_writeNotifier->setEnabled(false);
        QTimer::singleShot(0, this, [this, connection = m_connection] { failConnection(connection); });
        return;
    }
    if (m_writeNotifier) {
        m_writeNotifier->setEnabled(false);
    }
}

void SocketHelperTransport::onWritable() {
    flush();
}

void SocketHelperTransport::onReadable() {
    const quint64 connection = m_connection;
    char buffer[65536];
    bool ended = false;
    while (m_fd >= 0) {
        const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            m_decoder->feed(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        ended = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        break;
    }
    // Handlers may send new requests or end this connection; take frames
    // while the decoder of this connection is still there.
    while (m_decoder && m_connection == connection) {
        auto frame = m_decoder->next();
        if (!frame) {
            break;
        }
        const auto it = m_pending.find(frame->id);
        if (it == m_pending.end()) {
            continue;
        }
        if (frame->type == FrameType::LogLine) {
            if (it->second.onLog) {
                it->second.onLog(QString::fromStdString(frame->payload));
            }
            continue;
        }
        const auto value = WireCodec::decodeValue(frame->payload);
        HelperReply reply;
        if (value && std::holds_alternative<std::int64_t>(*value)) {
            reply = HelperReply::fromNumber(std::get<std::int64_t>(*value));
        } else if (value) {
            reply = HelperReply::fromText(QString::fromStdString(std::get<std::string>(*value)));
        }
        complete(frame->id, reply);
    }
    if (m_connection == connection && m_fd >= 0 && (ended || m_decoder->failed())) {
        failConnection(connection);
    }
}

void SocketHelperTransport::complete(quint32 id, const HelperReply& reply) {
    const auto it = m_pending.find(id);
    if (it == m_pending.end()) {
        return;
    }
    ReplyHandler onReply = std::move(it->second.onReply);
    it->second.timer->stop();
    // The timer may be the sender of the signal that brought us here.
    it->second.timer.release()->deleteLater();
    m_pending.erase(it);
    if (m_pending.empty()) {
        closeConnection();
    }
    onReply(reply);
}

void SocketHelperTransport::failConnection(quint64 connection) {
    std::vector<quint32> ids;
    for (const auto& [id, request] : m_pending) {
        if (request.connection == connection) {
            ids.push_back(id);
        }
    }
    if (m_connection == connection) {
        closeConnection();
    }
    for (quint32 id : ids) {
        complete(id, HelperReply::failed());
    }
}

void SocketHelperTransport::failLater(ReplyHandler onReply) {
    QTimer::singleShot(0, this, [onReply = std::move(onReply)] { onReply(HelperReply::failed()); });
}
