#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>

namespace hv::helper {

// The process at the other end of a connection, as the kernel recorded it
// when it connected: its pid and user, plus the pid's start time (clock
// ticks after boot, from /proc) so that a later process that reuses the pid
// is not taken for it.
struct PeerProcess {
    pid_t pid = 0;
    uid_t uid = 0;
    std::uint64_t startTime = 0;

    // The peer of a connected Unix-domain socket, or none with `error` set.
    static std::optional<PeerProcess> ofSocket(int fd, std::string* error);
    // The start time of `pid`, or none when it does not run (any more).
    static std::optional<std::uint64_t> startTimeOf(pid_t pid);
    // Whether `pid` still is this same process.
    bool stillRunning() const;
};

} // namespace hv::helper
