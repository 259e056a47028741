#include "SystemLog.h"

#include <syslog.h>

namespace hv::helper {

namespace {
constexpr const char* kCategory = "HelperTOOL";
}

SystemLog::SystemLog(const std::string& bundleIdentifier, bool debugEnabled, std::FILE* out)
    : m_ident(bundleIdentifier), m_debugEnabled(debugEnabled), m_out(out) {
    ::openlog(m_ident.c_str(), LOG_PID | LOG_NDELAY, LOG_DAEMON);
}

SystemLog::~SystemLog() {
    ::closelog();
}

void SystemLog::info(const std::string& line) {
    std::lock_guard lock(m_mutex);
    if (m_out != nullptr) {
        std::fprintf(m_out, "%s\n", line.c_str());
        std::fflush(m_out);
    }
    ::syslog(LOG_INFO, "[%s] %s", kCategory, line.c_str());
}

void SystemLog::debug(const std::string& line) {
    if (!m_debugEnabled) {
        return;
    }
    std::lock_guard lock(m_mutex);
    ::syslog(LOG_DEBUG, "[%s] %s", kCategory, line.c_str());
}

} // namespace hv::helper
