#pragma once

#include <string>

namespace hv::helper {

// The helper's diagnostics. Every line is fixed text that names no address,
// rule or other client data; detail that may carry such data goes to debug(),
// which is off unless the helper was started with --debug.
class HelperLog {
public:
    virtual ~HelperLog() = default;
    // Printed to standard output and written to the system log at info level.
    virtual void info(const std::string& line) = 0;
    // Written to the system log at debug level only when debug logging is on.
    virtual void debug(const std::string& line) = 0;
};

} // namespace hv::helper
