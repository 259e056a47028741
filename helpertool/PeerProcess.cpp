#include "PeerProcess.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace hv::helper {

std::optional<PeerProcess> PeerProcess::ofSocket(int fd, std::string* error) {
    struct ucred peer {};
    socklen_t size = sizeof peer;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || size != sizeof peer) {
        *error = std::string("no peer credentials: ") + std::strerror(errno);
        return std::nullopt;
    }
    if (peer.pid <= 0) {
        *error = "the peer's process is not visible";
        return std::nullopt;
    }
    const auto start = startTimeOf(peer.pid);
    if (!start) {
        *error = "the peer's process has gone";
        return std::nullopt;
    }
    return PeerProcess{peer.pid, peer.uid, *start};
}

std::optional<std::uint64_t> PeerProcess::startTimeOf(pid_t pid) {
    const std::string path = "/proc/" + std::to_string(pid) + "/stat";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    char buffer[4096];
    std::size_t length = 0;
    while (length < sizeof buffer) {
        const ssize_t n = ::read(fd, buffer + length, sizeof buffer - length);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        length += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // "pid (comm) state ppid ...": the name may hold spaces and parentheses,
    // so fields are counted after the last ')'. The start time is field 22;
    // the state after the name is field 3.
    const std::string_view text(buffer, length);
    const std::size_t close = text.rfind(')');
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    std::size_t position = close + 1;
    for (int field = 3; field <= 22; ++field) {
        while (position < text.size() && text[position] == ' ') {
            ++position;
        }
        const std::size_t end = text.find(' ', position);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        if (field == 22) {
            std::uint64_t value = 0;
            const auto [ptr, ec] = std::from_chars(text.data() + position, text.data() + stop, value);
            if (ec != std::errc() || ptr != text.data() + stop) {
                return std::nullopt;
            }
            return value;
        }
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        position = end;
    }
    return std::nullopt;
}

bool PeerProcess::stillRunning() const {
    const auto start = startTimeOf(pid);
    return start && *start == startTime;
}

} // namespace hv::helper
