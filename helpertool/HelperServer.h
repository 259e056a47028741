#pragma once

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
// connection: it accepts and verifies clients, decodes their frames, hands
// requests to the dispatcher and writes back what the dispatcher's jobs
// post. run() returns once no accepted client has been connected for the
// quit interval after the last one went; a helper that no client ever
// reaches keeps running.
class HelperServer {
public:
    HelperServer(int listenFd, const ClientVerifier& verifier, CommandDispatcher& dispatcher, HelperLog& log,
                 std::chrono::milliseconds quitCheckInterval);
    ~HelperServer();
    HelperServer(const HelperServer&) = delete;
    HelperServer& operator=(const HelperServer&) = delete;

    // 0 when the last client has gone, 1 when the loop cannot go on.
    int run();

private:
    using Clock = std::chrono::steady_clock;

    void acceptClients();
    void serve(ClientConnection& connection);
    void drainMailbox();
    void deliverPosted();
    void close(std::uint64_t id);

    int m_listenFd;
    const ClientVerifier& m_verifier;
    CommandDispatcher& m_dispatcher;
    HelperLog& m_log;
    std::chrono::milliseconds m_quitCheckInterval;
    std::shared_ptr<OutgoingMailbox> m_mailbox;
    std::map<std::uint64_t, std::unique_ptr<ClientConnection>> m_connections;
    std::uint64_t m_nextConnectionId = 1;
    bool m_hadClient = false;
    Clock::time_point m_lastClientGone;
};

} // namespace hv::helper
