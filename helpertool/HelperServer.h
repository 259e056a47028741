#pragma once

#include "ClientAuthority.h"
#include "ClientConnection.h"
#include "ClientVerifier.h"
#include "CommandDispatcher.h"
#include "HelperLog.h"
#include "OutgoingMailbox.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>

namespace hv::helper {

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
// run() returns once no client has been connected for the quit interval
// after the last one went; a helper that no client ever reaches keeps running.
class HelperServer {
public:
    static constexpr std::size_t kMaxWaitingClients = 16;

    HelperServer(int listenFd, ClientAuthority& authority, const ClientVerifier& verifier,
                 CommandDispatcher& dispatcher, HelperLog& log, std::chrono::milliseconds quitCheckInterval);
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
    std::shared_ptr<OutgoingMailbox> m_mailbox;
    std::map<std::uint64_t, WaitingClient> m_waiting;
    std::map<std::uint64_t, std::unique_ptr<ClientConnection>> m_connections;
    std::uint64_t m_nextConnectionId = 1;
    bool m_hadClient = false;
    Clock::time_point m_lastClientGone;
};

} // namespace hv::helper
