#pragma once

#include <string>

namespace hv::helper {

// The helper's listening socket: either handed over by systemd's socket
// activation (the unit's socket, owned by root, mode 0666) or, for
// development and tests, created with the same mode at a path given on the
// command line.
class ListenSocket {
public:
    // A descriptor, or -1 with `error` set.
    static int fromSystemd(std::string* error);
    static int atPath(const std::string& path, std::string* error);
};

} // namespace hv::helper
