#pragma once

#include "FrameDecoder.h"
#include "WireCodec.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hv::helpertest {

// A blocking client of the helper socket for tests: every wait is bounded by
// a deadline.
class HelperClient {
public:
    struct Answer {
        std::optional<helper::ReplyValue> reply; // none: no reply before the connection ended or the deadline
        std::vector<std::string> logLines;
    };

    HelperClient() = default;
    ~HelperClient();
    HelperClient(const HelperClient&) = delete;
    HelperClient& operator=(const HelperClient&) = delete;

    bool connectTo(const std::string& socketPath);
    void close();
    bool sendRaw(const std::string& bytes);
    bool sendRequest(std::uint32_t id, const std::vector<std::string>& strings);
    // Reads frames until the reply for `id` arrives; log lines of that id are
    // collected, frames of other ids are kept for later calls.
    Answer waitFor(std::uint32_t id, std::chrono::milliseconds timeout = std::chrono::seconds(10));
    Answer request(const std::vector<std::string>& strings);
    // True when the helper closes the connection before the deadline.
    bool waitClosed(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Every frame not yet handed out, in the order received, once the helper
    // has closed the connection (or the deadline passed).
    std::vector<helper::Frame> framesUntilClosed(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Shuts down the sending side only: the helper sees the end of the stream.
    bool shutdownSending();

private:
    bool readSome(std::chrono::steady_clock::time_point deadline);

    int m_fd = -1;
    std::uint32_t m_nextId = 1;
    bool m_closedByPeer = false;
    helper::FrameDecoder m_decoder{helper::kMaxHelperPayload,
                                   {helper::FrameType::Reply, helper::FrameType::LogLine}};
    std::vector<helper::Frame> m_frames;
};

std::vector<std::string> request(const std::string& command);
std::vector<std::string> request(const std::string& command, const std::string& argument);

} // namespace hv::helpertest
