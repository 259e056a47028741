#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace hv::helper {

// The helper's command line:
//   com.volix.mac.helpertool [--config FILE] [--listen PATH]
//                            [--quit-check-interval-ms N] [--debug]
//                            [--polkit-bus ADDRESS | --no-polkit]
// Without --listen the socket comes from systemd. Each client is authorised
// by polkit on the system bus; a development build may ask the polkit of
// another bus (--polkit-bus, e.g. a test's private bus) or skip polkit
// (--no-polkit, the executable allow-list still applies). A production build
// refuses both.
struct HelperOptions {
    static const char* defaultConfigPath();

    std::string configPath = defaultConfigPath();
    std::optional<std::string> listenPath;
    std::chrono::milliseconds quitCheckInterval{1000};
    bool debug = false;
    std::optional<std::string> polkitBus;
    bool polkit = true;

    // `productionBuild`: whether the development-only options are refused.
    static std::optional<HelperOptions> parse(const std::vector<std::string>& arguments, std::string* error,
                                              bool productionBuild = isProductionBuild());
    static bool isProductionBuild();
    static std::string usage();
};

} // namespace hv::helper
