#include "ClientVerifier.h"

#include "HelperProcess.h"
#include "RecordingLog.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace hv::helper;
using namespace hv::helpertest;
using namespace std::chrono_literals;

namespace {

// A listening socket in a temporary folder; accepts one connection from this
// test process or from a program started for it.
class VerifierFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address = socketAddress();
        ASSERT_EQ(::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(::listen(m_listener, 4), 0);
    }
    void TearDown() override {
        for (int fd : {m_listener, m_client, m_accepted}) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }

    sockaddr_un socketAddress() const {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, m_dir.file("s").c_str(), sizeof address.sun_path - 1);
        return address;
    }

    // The accepted end of a connection made by this test process.
    int connectSelf() {
        m_client = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address = socketAddress();
        EXPECT_EQ(::connect(m_client, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        m_accepted = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        return m_accepted;
    }

    // The accepted end of a connection made by `program` (the probe client).
    int connectFrom(const std::string& program) {
        m_process = std::make_unique<HelperProcess>(
            program, std::vector<std::string>{m_dir.file("s"), "getVersion"}, m_dir.file("probe.out"));
        pollfd fd{m_listener, POLLIN, 0};
        if (::poll(&fd, 1, 10000) != 1) {
            return -1;
        }
        m_accepted = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        return m_accepted;
    }

    bool verify(int fd, std::vector<std::string> allowed, uid_t helperUser = ::geteuid()) {
        return ClientVerifier(std::move(allowed), FileTrust(helperUser), m_log).isValid(fd);
    }

    TempDir m_dir;
    RecordingLog m_log;
    int m_listener = -1;
    int m_client = -1;
    int m_accepted = -1;
    std::unique_ptr<HelperProcess> m_process;
};

} // namespace

TEST_F(VerifierFixture, AllowListDecides) {
    const std::string self = trustedSelfExecutable();
    ASSERT_TRUE(copyFile(self, m_dir.file("copy-of-self"), 0755));
    ASSERT_EQ(::symlink(self.c_str(), m_dir.file("link-to-self").c_str()), 0);
    const int fd = connectSelf();
    ASSERT_GE(fd, 0);

    struct Case {
        const char* name;
        std::vector<std::string> allowed;
        bool valid;
    };
    const std::vector<Case> cases = {
        {"the client's own executable", {self}, true},
        {"among others", {"/nonexistent", "/bin/true", self}, true},
        {"through a symbolic link to it", {m_dir.file("link-to-self")}, true},
        {"empty allow-list", {}, false},
        {"another program", {"/bin/true"}, false},
        {"a copy with the same bytes", {m_dir.file("copy-of-self")}, false},
        {"a path that does not exist", {"/nonexistent/client"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(verify(fd, c.allowed), c.valid);
    }
    EXPECT_TRUE(
        m_log.contains("@CODESIGN Code signing check failed with error: no allowed clients are configured"));
}

TEST_F(VerifierFixture, AnotherProgramIsIdentifiedByItsExecutable) {
    ASSERT_TRUE(copyFile(HV_HELPER_PROBE, m_dir.file("probe"), 0755));
    const int fd = connectFrom(m_dir.file("probe"));
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(verify(fd, {m_dir.file("probe")}));
    EXPECT_FALSE(verify(fd, {trustedSelfExecutable()}));
}

TEST_F(VerifierFixture, AllowedExecutableThatOthersCanChangeIsRefused) {
    for (unsigned mode : {0777u, 0775u, 0757u}) {
        SCOPED_TRACE(mode);
        const std::string probe = m_dir.file("probe-" + std::to_string(mode));
        ASSERT_TRUE(copyFile(HV_HELPER_PROBE, probe, mode));
        const int fd = connectFrom(probe);
        ASSERT_GE(fd, 0);
        EXPECT_FALSE(verify(fd, {probe}));
        EXPECT_TRUE(m_log.contains(
            "@CODESIGN Code signing check failed with error: the client executable is writable"));
        ::close(m_accepted);
        m_accepted = -1;
        m_process.reset();
    }
}

TEST_F(VerifierFixture, AllowedExecutableOwnedByAnotherUserIsRefused) {
    const std::string probe = m_dir.file("probe");
    ASSERT_TRUE(copyFile(HV_HELPER_PROBE, probe, 0755));
    uid_t helperUser = ::geteuid() + 1;
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(probe.c_str(), 4242, 4242), 0);
        ASSERT_EQ(::chmod(probe.c_str(), 0755), 0);
        helperUser = 0;
    }
    const int fd = connectFrom(probe);
    ASSERT_GE(fd, 0);
    EXPECT_FALSE(verify(fd, {probe}, helperUser));
    EXPECT_TRUE(m_log.contains("the client executable is owned by user"));
}

TEST_F(VerifierFixture, NotASocketIsRefused) {
    const int notASocket = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    EXPECT_FALSE(verify(notASocket, {trustedSelfExecutable()}));
    ::close(notASocket);
    EXPECT_TRUE(m_log.contains("@CODESIGN Code signing check failed with error: no peer credentials"));
}
