#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>

namespace hv::helper {

// Whether a file the helper relies on (its configuration, an allowed client's
// executable, the anchor folder) can only have been changed by a trusted
// user: it must be owned by root, or by the user the helper itself runs as
// (which is root when installed; a development run under another user trusts
// itself and no one else), and be writable neither by its group nor by others.
class FileTrust {
public:
    explicit FileTrust(uid_t helperUser);

    // Empty when trusted, else why not (for the log).
    std::string check(const struct stat& info) const;

private:
    uid_t m_helperUser;
};

} // namespace hv::helper
