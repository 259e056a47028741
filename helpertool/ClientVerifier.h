#pragma once

#include "FileTrust.h"
#include "HelperLog.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace hv::helper {

// Decides whether the process at the other end of an accepted connection may
// use the helper. The peer is identified on the connection itself (its
// credentials as the kernel recorded them when it connected); its running
// executable must be one of the allowed client executables (the same file,
// compared by device and inode, so a renamed or replaced file does not pass)
// and that file must be trusted (FileTrust). An empty allow-list and every
// failed step refuse the client.
class ClientVerifier {
public:
    ClientVerifier(std::vector<std::string> allowedClients, FileTrust trust, HelperLog& log);

    bool isValid(int connectionFd) const;
    // The same check for the process `pid` as it runs now; a refusal is logged.
    bool allows(pid_t pid) const;

    // Empty when the executable that `pid` runs now is an allowed, trusted
    // client, else why not.
    std::string checkExecutable(pid_t pid) const;

private:
    // Empty when the client passes, else why not.
    std::string check(int connectionFd) const;

    std::vector<std::string> m_allowedClients;
    FileTrust m_trust;
    HelperLog& m_log;
};

} // namespace hv::helper
