#include "ClientConnection.h"

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace hv::helper {

namespace {

// Length field, type and id in front of every frame's payload.
constexpr std::uint64_t kFrameOverhead = 4 + 1 + 4;

} // namespace

ClientConnection::ClientConnection(int fd, std::uint64_t id, PeerProcess peer)
    : m_fd(fd), m_id(id), m_peer(peer), m_decoder(kMaxRequestPayload, {FrameType::Request}) {}

ClientConnection::~ClientConnection() {
    ::close(m_fd);
}

ClientConnection::ReadResult ClientConnection::readAvailable() {
    char buffer[65536];
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(ucred))];
    while (!m_decoder.failed() && !m_peerDone) {
        iovec io{buffer, sizeof buffer};
        msghdr message{};
        message.msg_iov = &io;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        const ssize_t n = ::recvmsg(m_fd, &message, MSG_CMSG_CLOEXEC);
        if (n > 0) {
            pid_t sender = 0;
            for (cmsghdr* c = CMSG_FIRSTHDR(&message); c != nullptr; c = CMSG_NXTHDR(&message, c)) {
                if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_CREDENTIALS &&
                    c->cmsg_len == CMSG_LEN(sizeof(ucred))) {
                    ucred credentials {};
                    std::memcpy(&credentials, CMSG_DATA(c), sizeof credentials);
                    sender = credentials.pid;
                } else if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_RIGHTS) {
                    // Descriptors are not part of the protocol; close any that came.
                    const std::size_t count = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
                    for (std::size_t i = 0; i < count; ++i) {
                        int passed = -1;
                        std::memcpy(&passed, CMSG_DATA(c) + i * sizeof(int), sizeof passed);
                        ::close(passed);
                    }
                }
            }
            m_received += static_cast<std::uint64_t>(n);
            if (!m_segments.empty() && m_segments.back().pid == sender) {
                m_segments.back().end = m_received;
            } else {
                m_segments.push_back(Segment{m_received, sender});
            }
            m_decoder.feed(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (n == 0) {
            m_peerDone = true;
            break;
        }
        if (errno == EINTR) {
            continue;
        }
        return errno == EAGAIN || errno == EWOULDBLOCK ? ReadResult::Open : ReadResult::Failed;
    }
    return m_peerDone ? ReadResult::PeerDone : ReadResult::Open;
}

std::optional<ClientConnection::Request> ClientConnection::nextRequest() {
    auto frame = m_decoder.next();
    if (!frame) {
        return std::nullopt;
    }
    const std::uint64_t start = m_taken;
    const std::uint64_t end = start + kFrameOverhead + frame->payload.size();
    m_taken = end;
    Request request{std::move(*frame), {}};
    for (const Segment& segment : m_segments) {
        if (segment.end <= start) {
            continue;
        }
        request.senders.push_back(segment.pid);
        if (segment.end >= end) {
            break;
        }
    }
    while (!m_segments.empty() && m_segments.front().end <= end) {
        m_segments.pop_front();
    }
    return request;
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
