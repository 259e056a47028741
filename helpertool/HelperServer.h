#pragma once

#include "ClientAuthority.h"
#include "ClientConnection.h"
#include "ClientVerifier.h"
#include "CommandDispatcher.h"
#include "HelperLog.h"
#include "OutgoingMailbox.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace hv::helper {

// How many clients the server takes (HelperServer::Limits).
struct ServerLimits {
    // Connections of all users together, checks under way included; beyond
    // it new clients wait in the socket's backlog.
    std::size_t connections = 128;
    // Of one user, checks under way included; beyond it that user's new
    // connections are refused.
    std::size_t connectionsPerUser = 32;
    // Checks of one user under way at once; beyond it that user's new
    // connections are refused.
    std::size_t checksPerUser = 16;
};

// The helper's run loop. One thread owns the listening socket and every
// connection: it accepts clients, has the authority (polkit) decide on the
// connecting process and then the verifier on its executable, decodes the
// frames of accepted clients, checks who sent each request, hands requests
// to the dispatcher and writes back what the dispatcher's jobs post.
//
// Every request gets exactly one reply. A request whose bytes were written by
// a process other than the one that connected, or while that process runs an
// executable that is not an allowed client, is answered [-1] and not run.
// After a frame that cannot be decoded, the replies to the requests before
// it still go out, then [-1] under id 0, then the connection closes. A client
// that shuts down its sending side still gets its replies.
//
// Every local user may connect and a polkit check may wait minutes for its
// user to authenticate, so no user can take the helper from the others: the
// server stops accepting only at a cap on all connections together (checks
// under way included), and below it refuses a new connection of a user who
// already has too many connections or checks under way. Other users' clients
// are accepted and answered meanwhile.
//
// run() returns once no client has been connected for the quit interval
// after the last one went; a helper that no client ever reaches keeps running.
class HelperServer {
public:
    using Limits = ServerLimits;
    // Who is at the other end of an accepted socket (PeerProcess::ofSocket).
    using PeerIdentifier = std::function<std::optional<PeerProcess>(int fd, std::string* error)>;

    HelperServer(int listenFd, ClientAuthority& authority, const ClientVerifier& verifier,
                 CommandDispatcher& dispatcher, HelperLog& log, std::chrono::milliseconds quitCheckInterval,
                 Limits limits = {}, PeerIdentifier identify = &PeerProcess::ofSocket);
    ~HelperServer();
    HelperServer(const HelperServer&) = delete;
    HelperServer& operator=(const HelperServer&) = delete;

    // 0 when the last client has gone, 1 when the loop cannot go on.
    int run();

private:
    using Clock = std::chrono::steady_clock;

    struct WaitingClient {
        int fd = -1;
        PeerProcess peer;
    };

    void acceptClients();
    // Empty when a new connection of `uid` is within the limits, else why not.
    std::string overLimit(uid_t uid) const;
    std::size_t clientCount() const { return m_connections.size() + m_waiting.size(); }
    void authorised(std::uint64_t id, ClientAuthority::Decision decision, const std::string& why);
    void serve(ClientConnection& connection);
    void handle(ClientConnection& connection, ClientConnection::Request request);
    void drainMailbox();
    void deliverPosted();
    // Queues the closing [-1] once a broken stream's requests are answered,
    // writes what the socket takes and closes the connection when it is done.
    void settle(ClientConnection& connection);
    void close(std::uint64_t id);
    bool idle() const { return m_connections.empty() && m_waiting.empty(); }

    int m_listenFd;
    ClientAuthority& m_authority;
    const ClientVerifier& m_verifier;
    CommandDispatcher& m_dispatcher;
    HelperLog& m_log;
    std::chrono::milliseconds m_quitCheckInterval;
    Limits m_limits;
    PeerIdentifier m_identify;
    std::shared_ptr<OutgoingMailbox> m_mailbox;
    std::map<std::uint64_t, WaitingClient> m_waiting;
    std::map<std::uint64_t, std::unique_ptr<ClientConnection>> m_connections;
    std::uint64_t m_nextConnectionId = 1;
    bool m_hadClient = false;
    Clock::time_point m_lastClientGone;
};

} // namespace hv::helper
