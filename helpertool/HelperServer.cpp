#include "HelperServer.h"

#include "ConnectionSink.h"
#include "WireCodec.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace hv::helper {

HelperServer::HelperServer(int listenFd, const ClientVerifier& verifier, CommandDispatcher& dispatcher,
                           HelperLog& log, std::chrono::milliseconds quitCheckInterval)
    : m_listenFd(listenFd), m_verifier(verifier), m_dispatcher(dispatcher), m_log(log),
      m_quitCheckInterval(quitCheckInterval), m_mailbox(std::make_shared<OutgoingMailbox>()) {}

HelperServer::~HelperServer() = default;

int HelperServer::run() {
    if (!m_mailbox->valid()) {
        m_log.info("@Helper cannot create the event descriptor");
        return 1;
    }
    while (true) {
        if (m_hadClient && m_connections.empty() && Clock::now() - m_lastClientGone >= m_quitCheckInterval) {
            return 0;
        }
        std::vector<pollfd> fds;
        fds.push_back(pollfd{m_listenFd, POLLIN, 0});
        fds.push_back(pollfd{m_mailbox->eventFd(), POLLIN, 0});
        for (const auto& [id, connection] : m_connections) {
            short events = connection->closing() ? 0 : POLLIN;
            if (connection->wantsWrite()) {
                events |= POLLOUT;
            }
            fds.push_back(pollfd{connection->fd(), events, 0});
        }
        const int ready = ::poll(fds.data(), fds.size(), static_cast<int>(m_quitCheckInterval.count()));
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            m_log.info("@Helper poll failed");
            return 1;
        }
        if (fds[1].revents != 0) {
            deliverPosted();
        }
        for (std::size_t i = 2; i < fds.size(); ++i) {
            if (fds[i].revents == 0) {
                continue;
            }
            for (auto& [id, connection] : m_connections) {
                if (connection->fd() == fds[i].fd) {
                    serve(*connection);
                    break;
                }
            }
        }
        if (fds[0].revents != 0) {
            acceptClients();
        }
    }
}

void HelperServer::acceptClients() {
    while (true) {
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            return; // EAGAIN: nothing more waiting; other errors: the next poll retries
        }
        m_log.info("@Helper listener(_ listener: NSXPCListener");
        if (!m_verifier.isValid(fd)) {
            m_log.info("@Helper self.isValid(connection false");
            ::close(fd);
            continue;
        }
        m_log.info("@Helper self.isValid(connection YES");
        const std::uint64_t id = m_nextConnectionId++;
        m_connections.emplace(id, std::make_unique<ClientConnection>(fd, id));
        m_hadClient = true;
    }
}

void HelperServer::serve(ClientConnection& connection) {
    const std::uint64_t id = connection.id();
    if (!connection.closing()) {
        const bool open = connection.readAvailable();
        while (auto frame = connection.decoder().next()) {
            auto sink = std::make_shared<ConnectionSink>(m_mailbox, id, frame->id);
            m_dispatcher.dispatch(frame->payload, sink);
        }
        if (connection.decoder().failed()) {
            m_log.info("@Helper malformed frame, closing the connection");
            // Answers to the frames before the broken one go out first.
            drainMailbox();
            connection.queue(
                WireCodec::encodeFrame(FrameType::Reply, 0, WireCodec::encodeValue(std::int64_t{-1})));
            connection.closeAfterFlush();
        }
        if (!open) {
            close(id);
            return;
        }
    }
    if (!connection.flush() || (connection.closing() && !connection.wantsWrite())) {
        close(id);
    }
}

void HelperServer::drainMailbox() {
    for (OutgoingMailbox::Item& item : m_mailbox->take()) {
        const auto it = m_connections.find(item.connectionId);
        if (it == m_connections.end()) {
            continue; // the client went before its answer was ready
        }
        it->second->queue(item.bytes);
    }
}

void HelperServer::deliverPosted() {
    drainMailbox();
    std::vector<std::uint64_t> broken;
    for (auto& [id, connection] : m_connections) {
        if (!connection->flush() || (connection->closing() && !connection->wantsWrite())) {
            broken.push_back(id);
        }
    }
    for (std::uint64_t id : broken) {
        close(id);
    }
}

void HelperServer::close(std::uint64_t id) {
    if (m_connections.erase(id) == 0) {
        return;
    }
    if (m_connections.empty()) {
        m_lastClientGone = Clock::now();
    }
}

} // namespace hv::helper
