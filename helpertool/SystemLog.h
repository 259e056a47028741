#pragma once

#include "HelperLog.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace hv::helper {

// HelperLog over syslog (read by journald): the bundle identifier is the
// ident and every message is tagged with the category "HelperTOOL".
class SystemLog : public HelperLog {
public:
    SystemLog(const std::string& bundleIdentifier, bool debugEnabled, std::FILE* out = stdout);
    ~SystemLog() override;

    void info(const std::string& line) override;
    void debug(const std::string& line) override;

private:
    std::string m_ident; // syslog keeps the pointer
    bool m_debugEnabled;
    std::FILE* m_out;
    std::mutex m_mutex;
};

} // namespace hv::helper
