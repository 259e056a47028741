#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

namespace hv::helper {

// Hands encoded frames from any thread to the thread that owns the
// connections, and wakes that thread through an event descriptor it polls.
class OutgoingMailbox {
public:
    struct Item {
        std::uint64_t connectionId = 0;
        std::string bytes;
        bool isReply = false; // the one reply of a request (else a log line)
    };

    OutgoingMailbox();
    ~OutgoingMailbox();
    OutgoingMailbox(const OutgoingMailbox&) = delete;
    OutgoingMailbox& operator=(const OutgoingMailbox&) = delete;

    bool valid() const { return m_eventFd >= 0; }
    int eventFd() const { return m_eventFd; }

    void post(std::uint64_t connectionId, std::string bytes, bool isReply = false);
    // Everything posted so far, in order; clears the wake-up.
    std::deque<Item> take();

private:
    int m_eventFd = -1;
    std::mutex m_mutex;
    std::deque<Item> m_items;
};

} // namespace hv::helper
