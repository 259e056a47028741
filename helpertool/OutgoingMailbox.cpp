#include "OutgoingMailbox.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <utility>

namespace hv::helper {

OutgoingMailbox::OutgoingMailbox() : m_eventFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

OutgoingMailbox::~OutgoingMailbox() {
    if (m_eventFd >= 0) {
        ::close(m_eventFd);
    }
}

void OutgoingMailbox::post(std::uint64_t connectionId, std::string bytes, bool isReply) {
    {
        std::lock_guard lock(m_mutex);
        m_items.push_back(Item{connectionId, std::move(bytes), isReply});
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(m_eventFd, &one, sizeof one);
}

std::deque<OutgoingMailbox::Item> OutgoingMailbox::take() {
    std::uint64_t counter = 0;
    [[maybe_unused]] const ssize_t n = ::read(m_eventFd, &counter, sizeof counter);
    std::lock_guard lock(m_mutex);
    return std::exchange(m_items, {});
}

} // namespace hv::helper
