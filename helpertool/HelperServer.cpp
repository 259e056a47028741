#include "HelperServer.h"

#include "ConnectionSink.h"
#include "WireCodec.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace hv::helper {

namespace {

constexpr std::int64_t kRefused = -1;

} // namespace

HelperServer::HelperServer(int listenFd, ClientAuthority& authority, const ClientVerifier& verifier,
                           CommandDispatcher& dispatcher, HelperLog& log,
                           std::chrono::milliseconds quitCheckInterval, Limits limits, PeerIdentifier identify)
    : m_listenFd(listenFd), m_authority(authority), m_verifier(verifier), m_dispatcher(dispatcher), m_log(log),
      m_quitCheckInterval(quitCheckInterval), m_limits(limits), m_identify(std::move(identify)),
      m_mailbox(std::make_shared<OutgoingMailbox>()) {}

HelperServer::~HelperServer() {
    for (auto& [id, waiting] : m_waiting) {
        m_authority.cancel(id);
        ::close(waiting.fd);
    }
}

int HelperServer::run() {
    if (!m_mailbox->valid()) {
        m_log.info("@Helper cannot create the event descriptor");
        return 1;
    }
    // Every accepted socket inherits this: each read carries its writer's credentials.
    const int on = 1;
    if (::setsockopt(m_listenFd, SOL_SOCKET, SO_PASSCRED, &on, sizeof on) != 0) {
        m_log.info("@Helper cannot ask for the clients' credentials");
        return 1;
    }
    while (true) {
        if (m_hadClient && idle() && Clock::now() - m_lastClientGone >= m_quitCheckInterval) {
            return 0;
        }
        std::vector<pollfd> fds;
        fds.push_back(pollfd{m_listenFd, static_cast<short>(clientCount() < m_limits.connections ? POLLIN : 0), 0});
        fds.push_back(pollfd{m_mailbox->eventFd(), POLLIN, 0});
        fds.push_back(pollfd{m_authority.descriptor(), m_authority.events(), 0});
        std::vector<std::uint64_t> polled;
        for (const auto& [id, connection] : m_connections) {
            short events = 0;
            if (!connection->closing() && !connection->streamBroken() && !connection->peerDone()) {
                events |= POLLIN;
            }
            if (connection->wantsWrite()) {
                events |= POLLOUT;
            }
            // A connection that only waits for its replies is not polled: a
            // peer that has gone would report hang-up without end. Its
            // replies find out when they are written.
            if (events != 0) {
                fds.push_back(pollfd{connection->fd(), events, 0});
                polled.push_back(id);
            }
        }
        int timeout = static_cast<int>(m_quitCheckInterval.count());
        if (const int authorityTimeout = m_authority.timeoutMs(); authorityTimeout >= 0) {
            timeout = std::min(timeout, authorityTimeout);
        }
        const int ready = ::poll(fds.data(), fds.size(), timeout);
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            m_log.info("@Helper poll failed");
            return 1;
        }
        m_authority.process();
        if (fds[1].revents != 0) {
            deliverPosted();
        }
        for (std::size_t i = 3; i < fds.size(); ++i) {
            if (fds[i].revents == 0) {
                continue;
            }
            const auto it = m_connections.find(polled[i - 3]);
            if (it != m_connections.end()) {
                serve(*it->second);
            }
        }
        if (fds[0].revents != 0) {
            acceptClients();
        }
    }
}

void HelperServer::acceptClients() {
    while (clientCount() < m_limits.connections) {
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            return; // EAGAIN: nothing more waiting; other errors: the next poll retries
        }
        m_log.info("@Helper listener(_ listener: NSXPCListener");
        std::string error;
        const auto peer = m_identify(fd, &error);
        if (!peer) {
            m_log.info("@Helper the connecting process cannot be identified: " + error);
            m_log.info("@Helper self.isValid(connection false");
            ::close(fd);
            continue;
        }
        if (const std::string over = overLimit(peer->uid); !over.empty()) {
            m_log.info("@Helper connection refused: its user has " + over);
            m_log.info("@Helper self.isValid(connection false");
            ::close(fd);
            continue;
        }
        const int on = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_PASSCRED, &on, sizeof on);
        const std::uint64_t id = m_nextConnectionId++;
        m_waiting.emplace(id, WaitingClient{fd, *peer});
        m_hadClient = true;
        m_authority.check(*peer, id, [this, id](ClientAuthority::Decision decision, const std::string& why) {
            authorised(id, decision, why);
        });
    }
}

std::string HelperServer::overLimit(uid_t uid) const {
    const auto checks = static_cast<std::size_t>(std::count_if(
        m_waiting.begin(), m_waiting.end(), [uid](const auto& entry) { return entry.second.peer.uid == uid; }));
    const auto connected = static_cast<std::size_t>(
        std::count_if(m_connections.begin(), m_connections.end(),
                      [uid](const auto& entry) { return entry.second->peer().uid == uid; }));
    if (checks >= m_limits.checksPerUser) {
        return "too many checks under way";
    }
    if (checks + connected >= m_limits.connectionsPerUser) {
        return "too many connections";
    }
    return {};
}

void HelperServer::authorised(std::uint64_t id, ClientAuthority::Decision decision, const std::string& why) {
    const auto it = m_waiting.find(id);
    if (it == m_waiting.end()) {
        return;
    }
    const WaitingClient client = it->second;
    m_waiting.erase(it);
    bool valid = false;
    if (decision != ClientAuthority::Decision::Allowed) {
        m_log.info("@Helper authorisation refused: " + why);
    } else if (!client.peer.stillRunning()) {
        m_log.info("@Helper the connecting process has gone");
    } else {
        valid = m_verifier.allows(client.peer.pid);
    }
    if (!valid) {
        m_log.info("@Helper self.isValid(connection false");
        ::close(client.fd);
        if (idle()) {
            m_lastClientGone = Clock::now();
        }
        return;
    }
    m_log.info("@Helper self.isValid(connection YES");
    m_connections.emplace(id, std::make_unique<ClientConnection>(client.fd, id, client.peer));
}

void HelperServer::serve(ClientConnection& connection) {
    const std::uint64_t id = connection.id();
    if (!connection.closing() && !connection.streamBroken() && !connection.peerDone()) {
        const ClientConnection::ReadResult result = connection.readAvailable();
        if (result == ClientConnection::ReadResult::Failed) {
            close(id);
            return;
        }
        while (auto request = connection.nextRequest()) {
            handle(connection, std::move(*request));
        }
        if (connection.streamBroken()) {
            m_log.info("@Helper malformed frame, closing the connection");
        }
    }
    // Answers that are ready go out in order before anything this decided.
    drainMailbox();
    settle(connection);
}

void HelperServer::handle(ClientConnection& connection, ClientConnection::Request request) {
    auto sink = std::make_shared<ConnectionSink>(m_mailbox, connection.id(), request.frame.id);
    connection.requestStarted();
    const PeerProcess& peer = connection.peer();
    const bool fromPeer = std::all_of(request.senders.begin(), request.senders.end(),
                                      [&](pid_t sender) { return sender == peer.pid; });
    if (!fromPeer) {
        m_log.info("@Helper request refused: it was not sent by the process that connected");
        sink->reply(kRefused);
        return;
    }
    if (!peer.stillRunning()) {
        m_log.info("@Helper request refused: the process that connected has gone");
        sink->reply(kRefused);
        return;
    }
    if (!m_verifier.allows(peer.pid)) {
        m_log.info("@Helper request refused: the sender is no longer an allowed client");
        sink->reply(kRefused);
        return;
    }
    m_dispatcher.dispatch(request.frame.payload, sink);
}

void HelperServer::drainMailbox() {
    for (OutgoingMailbox::Item& item : m_mailbox->take()) {
        const auto it = m_connections.find(item.connectionId);
        if (it == m_connections.end()) {
            continue; // the client went before its answer was ready
        }
        it->second->queue(item.bytes);
        if (item.isReply) {
            it->second->replyQueued();
        }
    }
}

void HelperServer::settle(ClientConnection& connection) {
    if (connection.outstanding() == 0 && !connection.closing()) {
        if (connection.streamBroken()) {
            connection.queue(WireCodec::encodeFrame(FrameType::Reply, 0, WireCodec::encodeValue(kRefused)));
            connection.closeAfterFlush();
        } else if (connection.peerDone()) {
            connection.closeAfterFlush();
        }
    }
    if (!connection.flush() || (connection.closing() && !connection.wantsWrite())) {
        close(connection.id());
    }
}

void HelperServer::deliverPosted() {
    drainMailbox();
    std::vector<std::uint64_t> ids;
    for (const auto& [id, connection] : m_connections) {
        ids.push_back(id);
    }
    for (std::uint64_t id : ids) {
        if (const auto it = m_connections.find(id); it != m_connections.end()) {
            settle(*it->second);
        }
    }
}

void HelperServer::close(std::uint64_t id) {
    if (m_connections.erase(id) == 0) {
        return;
    }
    if (idle()) {
        m_lastClientGone = Clock::now();
    }
}

} // namespace hv::helper
