#pragma once

#include "FrameDecoder.h"
#include "PeerProcess.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace hv::helper {

// One accepted, verified client: its socket, the process that connected, the
// frames it has sent so far with the processes that sent their bytes, and the
// bytes still to be written to it. Owned by the server's thread.
//
// The socket passes credentials (SO_PASSCRED): every read carries the pid of
// the process that wrote those bytes, and the kernel never merges the bytes
// of two writers into one read. A frame remembers every pid that wrote a
// part of it (0 where the kernel had none to give).
class ClientConnection {
public:
    enum class ReadResult { Open, PeerDone, Failed };

    struct Request {
        Frame frame;
        std::vector<pid_t> senders;
    };

    ClientConnection(int fd, std::uint64_t id, PeerProcess peer);
    ~ClientConnection();
    ClientConnection(const ClientConnection&) = delete;
    ClientConnection& operator=(const ClientConnection&) = delete;

    int fd() const { return m_fd; }
    std::uint64_t id() const { return m_id; }
    const PeerProcess& peer() const { return m_peer; }

    // Reads what is there into the decoder: Open, or PeerDone once the peer
    // has shut down its sending side, or Failed on a read error.
    ReadResult readAvailable();
    std::optional<Request> nextRequest();
    // The stream could not be decoded: nothing more is read from it.
    bool streamBroken() const { return m_decoder.failed(); }
    bool peerDone() const { return m_peerDone; }

    // Requests handed on whose reply has not been queued yet.
    void requestStarted() { ++m_outstanding; }
    void replyQueued() {
        if (m_outstanding > 0) {
            --m_outstanding;
        }
    }
    std::size_t outstanding() const { return m_outstanding; }

    void queue(const std::string& bytes);
    // Writes what the socket takes now; false on a write error.
    bool flush();
    bool wantsWrite() const { return !m_out.empty(); }

    // Send what is queued, then close.
    void closeAfterFlush() { m_closing = true; }
    bool closing() const { return m_closing; }

private:
    struct Segment {
        std::uint64_t end = 0; // stream offset just past the segment
        pid_t pid = 0;
    };

    int m_fd;
    std::uint64_t m_id;
    PeerProcess m_peer;
    FrameDecoder m_decoder;
    std::deque<Segment> m_segments; // the writers of the bytes not yet taken as frames
    std::uint64_t m_received = 0;   // stream offset of the next byte read
    std::uint64_t m_taken = 0;      // stream offset of the next frame's first byte
    std::string m_out;
    std::size_t m_outstanding = 0;
    bool m_peerDone = false;
    bool m_closing = false;
};

} // namespace hv::helper
