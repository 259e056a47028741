#include "HoldingAuthority.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <utility>
#include <vector>

namespace hv::helpertest {

HoldingAuthority::HoldingAuthority(uid_t heldUser)
    : m_heldUser(heldUser), m_wakeFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

HoldingAuthority::~HoldingAuthority() {
    if (m_wakeFd >= 0) {
        ::close(m_wakeFd);
    }
}

void HoldingAuthority::check(const helper::PeerProcess& peer, std::uint64_t ticket, Done done) {
    if (peer.uid != m_heldUser) {
        done(Decision::Allowed, {});
        return;
    }
    if (m_released) {
        done(Decision::Denied, "not authorised");
        return;
    }
    std::lock_guard lock(m_mutex);
    m_held.emplace(ticket, std::move(done));
    m_changed.notify_all();
}

void HoldingAuthority::cancel(std::uint64_t ticket) {
    std::lock_guard lock(m_mutex);
    m_held.erase(ticket);
}

short HoldingAuthority::events() const {
    return POLLIN;
}

void HoldingAuthority::process() {
    std::uint64_t released = 0;
    if (::read(m_wakeFd, &released, sizeof released) != sizeof released) {
        return;
    }
    m_released = true;
    std::vector<Done> refused;
    {
        std::lock_guard lock(m_mutex);
        for (auto& [ticket, done] : m_held) {
            refused.push_back(std::move(done));
        }
        m_held.clear();
    }
    for (const Done& done : refused) {
        done(Decision::Denied, "not authorised");
    }
}

bool HoldingAuthority::waitHeld(std::size_t count, std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return m_held.size() >= count; });
}

void HoldingAuthority::release() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(m_wakeFd, &one, sizeof one);
}

} // namespace hv::helpertest
