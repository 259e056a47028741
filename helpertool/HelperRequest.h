#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hv::helper {

enum class HelperCommand {
    GetVersion,
    EnableFirewall,
    DisableFirewall,
    IsVPNFirewallEnabled,
    IsAnyFirewallEnabled,
    UnloadAndInstallHelper,
};

// A request that names a known command (compared exactly, case-sensitive)
// with exactly the arguments that command takes. The address of
// "isVPNFirewallEnabled" must be a literal IPv4 or IPv6 address.
struct HelperRequest {
    HelperCommand command = HelperCommand::GetVersion;
    std::string argument;

    static std::optional<HelperRequest> parse(const std::vector<std::string>& strings);
    static bool isValidAddress(std::string_view address);
};

} // namespace hv::helper
