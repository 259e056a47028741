#include "ListenSocket.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace hv::helper {

namespace {

constexpr int kFirstPassedDescriptor = 3;

std::string errnoText(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

} // namespace

int ListenSocket::fromSystemd(std::string* error) {
    const char* pid = std::getenv("LISTEN_PID");
    const char* fds = std::getenv("LISTEN_FDS");
    if (pid == nullptr || fds == nullptr || std::strtol(pid, nullptr, 10) != ::getpid()) {
        *error = "no socket was passed (start through the systemd socket unit, or use --listen PATH)";
        return -1;
    }
    if (std::strcmp(fds, "1") != 0) {
        *error = "exactly one socket must be passed";
        return -1;
    }
    ::unsetenv("LISTEN_PID");
    ::unsetenv("LISTEN_FDS");
    ::unsetenv("LISTEN_FDNAMES");
    const int fd = kFirstPassedDescriptor;
    int type = 0;
    int listening = 0;
    socklen_t size = sizeof type;
    if (::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &size) != 0 || type != SOCK_STREAM) {
        *error = "the passed descriptor is not a stream socket";
        return -1;
    }
    size = sizeof listening;
    if (::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) != 0 || listening == 0) {
        *error = "the passed socket is not listening";
        return -1;
    }
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    return fd;
}

int ListenSocket::atPath(const std::string& path, std::string* error) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path) {
        *error = "the socket path is empty or too long";
        return -1;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);

    struct stat existing {};
    if (::lstat(path.c_str(), &existing) == 0) {
        if (!S_ISSOCK(existing.st_mode)) {
            *error = path + " exists and is not a socket";
            return -1;
        }
        ::unlink(path.c_str()); // left behind by an earlier run
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        *error = errnoText("socket");
        return -1;
    }
    // The socket file is created with mode 0666 whatever the umask, like the
    // unit's socket: every local user may connect (who gets further is
    // decided per client). The folder it is in limits who reaches it.
    const mode_t previous = ::umask(0111);
    const int bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    const int bindErrno = errno;
    ::umask(previous);
    if (bound != 0) {
        errno = bindErrno;
        *error = errnoText("bind " + path);
        ::close(fd);
        return -1;
    }
    if (::listen(fd, 16) != 0) {
        *error = errnoText("listen");
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace hv::helper
