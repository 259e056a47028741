#pragma once

#include "FrameDecoder.h"

#include <cstdint>
#include <string>

namespace hv::helper {

// One accepted, verified client: its socket, the frames it has sent so far
// and the bytes still to be written to it. Owned by the server's thread.
class ClientConnection {
public:
    ClientConnection(int fd, std::uint64_t id);
    ~ClientConnection();
    ClientConnection(const ClientConnection&) = delete;
    ClientConnection& operator=(const ClientConnection&) = delete;

    int fd() const { return m_fd; }
    std::uint64_t id() const { return m_id; }
    FrameDecoder& decoder() { return m_decoder; }

    // Reads what is there into the decoder; false when the peer has gone.
    bool readAvailable();
    void queue(const std::string& bytes);
    // Writes what the socket takes now; false on a write error.
    bool flush();
    bool wantsWrite() const { return !m_out.empty(); }

    // After a stream that cannot be decoded: send what is queued, then close.
    void closeAfterFlush() { m_closing = true; }
    bool closing() const { return m_closing; }

private:
    int m_fd;
    std::uint64_t m_id;
    FrameDecoder m_decoder;
    std::string m_out;
    bool m_closing = false;
};

} // namespace hv::helper
