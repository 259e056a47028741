#include "ClientConnection.h"

#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace hv::helper {

ClientConnection::ClientConnection(int fd, std::uint64_t id)
    : m_fd(fd), m_id(id), m_decoder(kMaxRequestPayload, {FrameType::Request}) {}

ClientConnection::~ClientConnection() {
    ::close(m_fd);
}

bool ClientConnection::readAvailable() {
    char buffer[65536];
    while (true) {
        const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            m_decoder.feed(buffer, static_cast<std::size_t>(n));
            if (m_decoder.failed()) {
                return true;
            }
            continue;
        }
        if (n == 0) {
            return false;
        }
        if (errno == EINTR) {
            continue;
        }
        return errno == EAGAIN || errno == EWOULDBLOCK;
    }
}

void ClientConnection::queue(const std::string& bytes) {
    m_out += bytes;
}

bool ClientConnection::flush() {
    while (!m_out.empty()) {
        const ssize_t n = ::send(m_fd, m_out.data(), m_out.size(), MSG_NOSIGNAL);
        if (n > 0) {
            m_out.erase(0, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
    return true;
}

} // namespace hv::helper
