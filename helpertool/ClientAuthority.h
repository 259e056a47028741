#pragma once

#include "PeerProcess.h"

#include <cstdint>
#include <functional>
#include <string>

namespace hv::helper {

// Decides whether the user behind a connecting process may use the helper
// at all (before its executable is looked at). The answer may come later:
// the server polls descriptor() for events() (when it is not -1), at the
// latest after timeoutMs(), and then calls process(), which runs the
// callbacks of the answers that have arrived.
class ClientAuthority {
public:
    enum class Decision { Allowed, Denied, Failed };
    // `why` says, for the log, why a client was not allowed.
    using Done = std::function<void(Decision decision, const std::string& why)>;

    virtual ~ClientAuthority() = default;

    // `done` is called exactly once, possibly before check() returns, unless
    // cancel() is called with the same `ticket` first.
    virtual void check(const PeerProcess& peer, std::uint64_t ticket, Done done) = 0;
    virtual void cancel(std::uint64_t ticket) = 0;

    virtual int descriptor() const { return -1; }
    virtual short events() const { return 0; }
    // Milliseconds until process() must run even without events; -1: no limit.
    virtual int timeoutMs() const { return -1; }
    virtual void process() {}
};

} // namespace hv::helper
