#pragma once

#include "ClientAuthority.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <sys/types.h>

namespace hv::helpertest {

// A ClientAuthority that allows every user at once but one, whose checks it
// holds unanswered, like a polkit whose authentication agent never answers,
// until release() refuses them all (and that user's later checks at once). The server calls check(), cancel() and
// process() on its thread; the test waits for held checks and releases them
// from its own.
class HoldingAuthority : public helper::ClientAuthority {
public:
    explicit HoldingAuthority(uid_t heldUser);
    ~HoldingAuthority() override;
    HoldingAuthority(const HoldingAuthority&) = delete;
    HoldingAuthority& operator=(const HoldingAuthority&) = delete;

    void check(const helper::PeerProcess& peer, std::uint64_t ticket, Done done) override;
    void cancel(std::uint64_t ticket) override;
    int descriptor() const override { return m_wakeFd; }
    short events() const override;
    void process() override;

    // True once `count` checks are held, false at the deadline.
    bool waitHeld(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Refuses every held check (on the server's thread, at its next turn).
    void release();

private:
    uid_t m_heldUser;
    int m_wakeFd = -1;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<std::uint64_t, Done> m_held;
    bool m_released = false; // on the server's thread
};

} // namespace hv::helpertest
