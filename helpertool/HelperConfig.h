#pragma once

#include "FileTrust.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace hv::helper {

// Where the helper finds the programs it runs, the folders it writes or
// names, and which client executables may connect. Read from a configuration
// file that only a trusted user can have written (see FileTrust); every
// program and folder is an absolute path. Format: one "key = value" a line,
// "#" starts a comment; "allowed_client" may repeat.
struct HelperConfig {
    std::vector<std::string> allowedClients;
    std::string pfctlPath = "/sbin/pfctl";
    std::string grepPath = "/usr/bin/grep";
    std::string launchctlPath = "/bin/launchctl";
    std::string anchorFolder = "/etc/pf.anchors";
    std::string launchDaemonsFolder = "/Library/LaunchDaemons";
    std::chrono::milliseconds processTimeout{10000};

    // The configuration in `path`, or an error text. A missing file yields the
    // defaults with an empty allow-list, so that every client is refused.
    static std::optional<HelperConfig> load(const std::string& path, const FileTrust& trust,
                                            std::string* error);
    static std::optional<HelperConfig> parse(const std::string& text, std::string* error);
};

} // namespace hv::helper
