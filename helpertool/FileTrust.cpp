#include "FileTrust.h"

namespace hv::helper {

FileTrust::FileTrust(uid_t helperUser) : m_helperUser(helperUser) {}

std::string FileTrust::check(const struct stat& info) const {
    if (info.st_uid != 0 && info.st_uid != m_helperUser) {
        return "owned by user " + std::to_string(info.st_uid);
    }
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        return "writable by group or others";
    }
    return {};
}

} // namespace hv::helper
