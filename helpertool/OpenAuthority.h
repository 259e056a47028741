#pragma once

#include "ClientAuthority.h"

namespace hv::helper {

// Lets every connecting user through to the executable check. Only for
// development runs and tests (--no-polkit), which a production build refuses.
class OpenAuthority : public ClientAuthority {
public:
    void check(const PeerProcess&, std::uint64_t, Done done) override { done(Decision::Allowed, {}); }
    void cancel(std::uint64_t) override {}
};

} // namespace hv::helper
