#pragma once

#include "HelperLog.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace hv::helpertest {

// A HelperLog that keeps every line, for tests that check what was logged.
class RecordingLog : public helper::HelperLog {
public:
    void info(const std::string& line) override {
        std::lock_guard lock(m_mutex);
        m_lines.push_back(line);
    }
    void debug(const std::string& line) override {
        std::lock_guard lock(m_mutex);
        m_debugLines.push_back(line);
    }
    std::vector<std::string> lines() const {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }
    bool contains(const std::string& text) const {
        std::lock_guard lock(m_mutex);
        return std::any_of(m_lines.begin(), m_lines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    // Whether `text` appears in any line, info or debug.
    bool mentions(const std::string& text) const {
        std::lock_guard lock(m_mutex);
        const auto has = [&](const std::string& l) { return l.find(text) != std::string::npos; };
        return std::any_of(m_lines.begin(), m_lines.end(), has) ||
               std::any_of(m_debugLines.begin(), m_debugLines.end(), has);
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
    std::vector<std::string> m_debugLines;
};

} // namespace hv::helpertest
