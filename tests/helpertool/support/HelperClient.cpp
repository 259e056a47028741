#include "HelperClient.h"

#include <utility>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace hv::helpertest {

using helper::FrameType;
using Clock = std::chrono::steady_clock;

HelperClient::~HelperClient() {
    close();
}

bool HelperClient::connectTo(const std::string& socketPath) {
    close();
    m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // A helper that does not take connections fills its backlog; connecting
    // then waits, at most this long.
    const timeval timeout{10, 0};
    if (m_fd >= 0) {
        ::setsockopt(m_fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    if (m_fd < 0 || ::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close();
        return false;
    }
    m_closedByPeer = false;
    return true;
}

void HelperClient::close() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

bool HelperClient::sendRaw(const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(m_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

bool HelperClient::sendRequest(std::uint32_t id, const std::vector<std::string>& strings) {
    return sendRaw(helper::WireCodec::encodeFrame(FrameType::Request, id,
                                                  helper::WireCodec::encodeStringArray(strings)));
}

bool HelperClient::readSome(Clock::time_point deadline) {
    const auto remaining =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (remaining <= 0 || m_fd < 0 || m_closedByPeer) {
        return false;
    }
    pollfd fd{m_fd, POLLIN, 0};
    if (::poll(&fd, 1, static_cast<int>(remaining)) <= 0) {
        return false;
    }
    char buffer[65536];
    const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
    if (n <= 0) {
        m_closedByPeer = true;
        return false;
    }
    m_decoder.feed(buffer, static_cast<std::size_t>(n));
    while (auto frame = m_decoder.next()) {
        m_frames.push_back(std::move(*frame));
    }
    return !m_decoder.failed();
}

HelperClient::Answer HelperClient::waitFor(std::uint32_t id, std::chrono::milliseconds timeout) {
    const Clock::time_point deadline = Clock::now() + timeout;
    Answer answer;
    while (true) {
        for (auto it = m_frames.begin(); it != m_frames.end();) {
            if (it->id != id) {
                ++it;
                continue;
            }
            if (it->type == FrameType::LogLine) {
                answer.logLines.push_back(it->payload);
                it = m_frames.erase(it);
                continue;
            }
            answer.reply = helper::WireCodec::decodeValue(it->payload);
            m_frames.erase(it);
            return answer;
        }
        if (!readSome(deadline)) {
            return answer;
        }
    }
}

HelperClient::Answer HelperClient::request(const std::vector<std::string>& strings) {
    const std::uint32_t id = m_nextId++;
    if (!sendRequest(id, strings)) {
        return {};
    }
    return waitFor(id);
}

bool HelperClient::waitClosed(std::chrono::milliseconds timeout) {
    const Clock::time_point deadline = Clock::now() + timeout;
    while (!m_closedByPeer && Clock::now() < deadline) {
        readSome(deadline);
    }
    return m_closedByPeer;
}

std::vector<std::string> request(const std::string& command) {
    return {command};
}

std::vector<std::string> request(const std::string& command, const std::string& argument) {
    return {command, argument};
}

} // namespace hv::helpertest

namespace hv::helpertest {

std::vector<helper::Frame> HelperClient::framesUntilClosed(std::chrono::milliseconds timeout) {
    waitClosed(timeout);
    return std::exchange(m_frames, {});
}

bool HelperClient::shutdownSending() {
    return m_fd >= 0 && ::shutdown(m_fd, SHUT_WR) == 0;
}

} // namespace hv::helpertest
