#include "HelperRequest.h"

#include <arpa/inet.h>

#include <array>

namespace hv::helper {

namespace {

struct CommandEntry {
    std::string_view name;
    HelperCommand command;
    bool takesArgument;
};

constexpr std::array<CommandEntry, 6> kCommands{{
    {"getVersion", HelperCommand::GetVersion, false},
    {"enableFirewall", HelperCommand::EnableFirewall, true},
    {"disableFirewall", HelperCommand::DisableFirewall, false},
    {"isVPNFirewallEnabled", HelperCommand::IsVPNFirewallEnabled, true},
    {"isAnyFirewallEnabled", HelperCommand::IsAnyFirewallEnabled, false},
    {"unloadAndInstallHelper", HelperCommand::UnloadAndInstallHelper, false},
}};

} // namespace

std::optional<HelperRequest> HelperRequest::parse(const std::vector<std::string>& strings) {
    if (strings.empty()) {
        return std::nullopt;
    }
    for (const CommandEntry& entry : kCommands) {
        if (strings[0] != entry.name) {
            continue;
        }
        if (strings.size() != (entry.takesArgument ? 2u : 1u)) {
            return std::nullopt;
        }
        HelperRequest request;
        request.command = entry.command;
        if (entry.takesArgument) {
            request.argument = strings[1];
        }
        if (request.command == HelperCommand::IsVPNFirewallEnabled && !isValidAddress(request.argument)) {
            return std::nullopt;
        }
        return request;
    }
    return std::nullopt;
}

bool HelperRequest::isValidAddress(std::string_view address) {
    if (address.empty() || address.size() > INET6_ADDRSTRLEN ||
        address.find('\0') != std::string_view::npos) {
        return false;
    }
    const std::string text(address);
    unsigned char buffer[sizeof(struct in6_addr)];
    return inet_pton(AF_INET, text.c_str(), buffer) == 1 || inet_pton(AF_INET6, text.c_str(), buffer) == 1;
}

} // namespace hv::helper
