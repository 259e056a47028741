// One user's clients, however many and however long their checks take, do
// not keep the helper from the other users. The server runs in this process
// with an authority that holds one user's checks, and the users of the
// connecting clients are set by the test (they all run as this process).
#include "HelperServer.h"

#include "FakeProcessRunner.h"
#include "HelperClient.h"
#include "HoldingAuthority.h"
#include "ListenSocket.h"
#include "RecordingLog.h"
#include "RecordingSink.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace hv::helper;
using namespace hv::helpertest;
using namespace std::chrono_literals;

namespace {

constexpr uid_t kHeldUser = 60001;
constexpr uid_t kBusyUser = 60002;
constexpr uid_t kOtherUser = 60003;

class HelperServerFairnessTest : public ::testing::Test {
protected:
    HelperServerFairnessTest()
        : m_dispatcher(CommandDispatcher::Programs{"/x/pfctl", "/x/grep", "/x/launchctl", "/x/daemons"},
                       AnchorWriter(m_dir.file("anchors"), "com.iks.rules.test", FileTrust(::geteuid())), "1.0.0",
                       m_runner, m_queue, m_log),
          m_verifier({trustedSelfExecutable()}, FileTrust(::geteuid()), m_log) {
        ::mkdir(m_dir.file("anchors").c_str(), 0755);
    }

    void TearDown() override { stop(); }

    void start(HelperServer::Limits limits = {}) {
        std::string error;
        m_listenFd = ListenSocket::atPath(socketPath(), &error);
        ASSERT_GE(m_listenFd, 0) << error;
        // The kernel's credentials of each client, with the user the test gave it.
        auto identify = [this](int fd, std::string* why) {
            auto peer = PeerProcess::ofSocket(fd, why);
            std::lock_guard lock(m_usersMutex);
            ++m_identified;
            if (peer && !m_nextUsers.empty()) {
                peer->uid = m_nextUsers.front();
                m_nextUsers.pop_front();
            }
            return peer;
        };
        m_server = std::make_unique<HelperServer>(m_listenFd, m_authority, m_verifier, m_dispatcher, m_log, 50ms,
                                                  limits, identify);
        m_thread = std::thread([this] { m_status = m_server->run(); });
    }

    // A client connected as `uid`. The server takes connections in the
    // order they were made, so it identifies them in that order too.
    HelperClient& connectAs(uid_t uid) {
        {
            std::lock_guard lock(m_usersMutex);
            m_nextUsers.push_back(uid);
        }
        m_clients.push_back(std::make_unique<HelperClient>());
        const bool connected = m_clients.back()->connectTo(socketPath());
        EXPECT_TRUE(connected) << "the server takes no more connections";
        if (!connected) {
            std::lock_guard lock(m_usersMutex);
            m_nextUsers.pop_back();
        }
        return *m_clients.back();
    }

    static bool answered(HelperClient& client) {
        return client.request(request("getVersion")).reply == ReplyValue{std::string("1.0.0")};
    }

    int identified() const {
        std::lock_guard lock(m_usersMutex);
        return m_identified;
    }

    // Refuses the held checks and lets every client go, so that the server
    // ends after its last client.
    void stop() {
        if (!m_thread.joinable()) {
            return;
        }
        m_authority.release();
        connectAs(kOtherUser); // so that it has had a client at all
        m_clients.clear();
        m_thread.join();
        EXPECT_EQ(m_status, 0);
        m_server.reset();
        ::close(m_listenFd);
    }

    std::string socketPath() const { return m_dir.file("helper.sock"); }

    TempDir m_dir;
    RecordingLog m_log;
    HoldingAuthority m_authority{kHeldUser};
    FakeProcessRunner m_runner;
    InlineQueue m_queue;
    CommandDispatcher m_dispatcher;
    ClientVerifier m_verifier;
    int m_listenFd = -1;
    std::unique_ptr<HelperServer> m_server;
    std::thread m_thread;
    int m_status = -1;
    mutable std::mutex m_usersMutex;
    std::deque<uid_t> m_nextUsers;
    int m_identified = 0;
    std::vector<std::unique_ptr<HelperClient>> m_clients;
};

} // namespace

TEST_F(HelperServerFairnessTest, AUserAtItsBoundIsRefusedAndOtherUsersAreServed) {
    const HelperServer::Limits limits;
    start(limits);
    struct Case {
        const char* name;
        uid_t user;
        std::size_t bound;
        const char* refusal;
    };
    const Case cases[] = {
        // Checks that wait for an authentication nobody gives.
        {"checks under way", kHeldUser, limits.checksPerUser, "too many checks under way"},
        // Admitted connections that stay open.
        {"open connections", kBusyUser, limits.connectionsPerUser, "too many connections"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::size_t i = 0; i < c.bound; ++i) {
            HelperClient& client = connectAs(c.user);
            if (c.user != kHeldUser) {
                ASSERT_TRUE(answered(client)) << "connection " << i;
            }
        }
        if (c.user == kHeldUser) {
            ASSERT_TRUE(m_authority.waitHeld(c.bound));
        }
        HelperClient& over = connectAs(c.user);
        EXPECT_TRUE(over.waitClosed()) << "the user over its bound is refused";
        EXPECT_TRUE(m_log.contains(std::string("@Helper connection refused: its user has ") + c.refusal));
        EXPECT_TRUE(answered(connectAs(kOtherUser))) << "another user is served meanwhile";
    }
    // Both users are still at their bounds; a third is still served.
    EXPECT_TRUE(answered(connectAs(kOtherUser)));
}

TEST_F(HelperServerFairnessTest, AUserBelowItsBoundAgainIsServed) {
    start(HelperServer::Limits{128, 2, 2});
    // Held open so that the server does not end between the steps.
    ASSERT_TRUE(answered(connectAs(kOtherUser)));
    const auto logged = [this](const std::string& text) {
        const auto lines = m_log.lines();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    connectAs(kHeldUser);
    connectAs(kHeldUser);
    ASSERT_TRUE(m_authority.waitHeld(2));
    ASSERT_TRUE(connectAs(kHeldUser).waitClosed());
    ASSERT_EQ(logged("too many checks under way"), 1);
    // Checks that have ended free the user's places: the next connection is
    // put to the authority again (which now refuses that user at once).
    m_authority.release();
    ASSERT_TRUE(m_clients[1]->waitClosed());
    ASSERT_TRUE(m_clients[2]->waitClosed());
    EXPECT_TRUE(connectAs(kHeldUser).waitClosed());
    EXPECT_EQ(logged("too many checks under way"), 1);
    EXPECT_EQ(logged("@Helper authorisation refused: not authorised"), 3);

    HelperClient& first = connectAs(kBusyUser);
    ASSERT_TRUE(answered(first));
    ASSERT_TRUE(answered(connectAs(kBusyUser)));
    ASSERT_TRUE(connectAs(kBusyUser).waitClosed());
    first.close();
    // The place is free once the server has read the close: a turn of the
    // server for another client reads it. (Connected at once, the new client
    // can be taken in the same round of accepts as the refused one, before
    // the server has looked at the closed socket.)
    ASSERT_TRUE(answered(*m_clients[0]));
    EXPECT_TRUE(answered(connectAs(kBusyUser))) << "a closed connection frees its place";
}

TEST_F(HelperServerFairnessTest, AtTheCapOnAllConnectionsNewClientsWaitUntilOneGoes) {
    start(HelperServer::Limits{3, 2, 2});
    HelperClient& first = connectAs(kBusyUser);
    ASSERT_TRUE(answered(first));
    ASSERT_TRUE(answered(connectAs(kBusyUser)));
    HelperClient& other = connectAs(kOtherUser);
    ASSERT_TRUE(answered(other));
    HelperClient& waiting = connectAs(kOtherUser);
    ASSERT_TRUE(waiting.sendRequest(1, request("getVersion")));
    // Two turns of the server for a client it serves: had it taken the new
    // connection, it would have done so by the second.
    ASSERT_TRUE(answered(other));
    ASSERT_TRUE(answered(other));
    EXPECT_EQ(identified(), 3) << "a connection over the cap was taken";
    first.close();
    EXPECT_EQ(waiting.waitFor(1).reply, ReplyValue{std::string("1.0.0")});
}
