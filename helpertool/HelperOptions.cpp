#include "HelperOptions.h"

#include "HelperPaths.h"

#include <charconv>

namespace hv::helper {

const char* HelperOptions::defaultConfigPath() {
    return HelperPaths::kConfigFile;
}

bool HelperOptions::isProductionBuild() {
    return HelperPaths::kProductionBuild;
}

std::optional<HelperOptions> HelperOptions::parse(const std::vector<std::string>& arguments, std::string* error,
                                                  bool productionBuild) {
    HelperOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option == "--debug") {
            options.debug = true;
            continue;
        }
        if (option == "--no-polkit") {
            if (productionBuild) {
                *error = "--no-polkit is refused by a production build";
                return std::nullopt;
            }
            options.polkit = false;
            continue;
        }
        if (option != "--config" && option != "--listen" && option != "--quit-check-interval-ms" &&
            option != "--polkit-bus") {
            *error = "unknown option " + option;
            return std::nullopt;
        }
        if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
            *error = option + " needs a value";
            return std::nullopt;
        }
        const std::string& value = arguments[++i];
        if (option == "--config") {
            options.configPath = value;
        } else if (option == "--listen") {
            options.listenPath = value;
        } else if (option == "--polkit-bus") {
            if (productionBuild) {
                *error = "--polkit-bus is refused by a production build";
                return std::nullopt;
            }
            options.polkitBus = value;
        } else {
            long long ms = 0;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), ms);
            if (ec != std::errc() || end != value.data() + value.size() || ms <= 0 || ms > 60000) {
                *error = option + " must be between 1 and 60000";
                return std::nullopt;
            }
            options.quitCheckInterval = std::chrono::milliseconds(ms);
        }
    }
    if (options.configPath.front() != '/' || (options.listenPath && options.listenPath->front() != '/')) {
        *error = "paths must be absolute";
        return std::nullopt;
    }
    if (!options.polkit && options.polkitBus) {
        *error = "--polkit-bus and --no-polkit exclude each other";
        return std::nullopt;
    }
    return options;
}

std::string HelperOptions::usage() {
    return std::string("usage: com.volix.mac.helpertool [--config FILE] [--listen PATH] "
                       "[--quit-check-interval-ms N] [--debug] [--polkit-bus ADDRESS | --no-polkit]\n"
                       "default configuration: ") +
           defaultConfigPath() + "\n";
}

} // namespace hv::helper
