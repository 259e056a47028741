#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace hv::helper {

// The helper's command line:
//   com.volix.mac.helpertool [--config FILE] [--listen PATH]
//                            [--quit-check-interval-ms N] [--debug]
// Without --listen the socket comes from systemd.
struct HelperOptions {
    static constexpr const char* kDefaultConfigPath = "/etc/com.volix.mac.helpertool/helper.conf";

    std::string configPath = kDefaultConfigPath;
    std::optional<std::string> listenPath;
    std::chrono::milliseconds quitCheckInterval{1000};
    bool debug = false;

    static std::optional<HelperOptions> parse(const std::vector<std::string>& arguments, std::string* error);
    static const char* usage();
};

} // namespace hv::helper
