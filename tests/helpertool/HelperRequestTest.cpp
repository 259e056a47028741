#include "HelperRequest.h"

#include <gtest/gtest.h>

using namespace hv::helper;

TEST(HelperRequest, KnownCommandsWithTheirArguments) {
    struct Case {
        std::vector<std::string> strings;
        HelperCommand command;
        std::string argument;
    };
    const std::vector<Case> cases = {
        {{"getVersion"}, HelperCommand::GetVersion, ""},
        {{"enableFirewall", "block all\n"}, HelperCommand::EnableFirewall, "block all\n"},
        {{"enableFirewall", ""}, HelperCommand::EnableFirewall, ""},
        {{"disableFirewall"}, HelperCommand::DisableFirewall, ""},
        {{"isVPNFirewallEnabled", "198.51.100.7"}, HelperCommand::IsVPNFirewallEnabled, "198.51.100.7"},
        {{"isVPNFirewallEnabled", "2001:db8::1"}, HelperCommand::IsVPNFirewallEnabled, "2001:db8::1"},
        {{"isAnyFirewallEnabled"}, HelperCommand::IsAnyFirewallEnabled, ""},
        {{"unloadAndInstallHelper"}, HelperCommand::UnloadAndInstallHelper, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strings.front());
        const auto request = HelperRequest::parse(c.strings);
        ASSERT_TRUE(request.has_value());
        EXPECT_EQ(request->command, c.command);
        EXPECT_EQ(request->argument, c.argument);
    }
}

TEST(HelperRequest, RefusesUnknownNamesAndWrongArity) {
    const std::vector<std::vector<std::string>> refused = {
        {},
        {""},
        {"GetVersion"},
        {"getversion"},
        {"getVersion "},
        {"ENABLEFIREWALL", "block all"},
        {"enableFirewall"},
        {"isVPNFirewallEnabled"},
        {"getVersion", "surplus"},
        {"disableFirewall", ""},
        {"unloadAndInstallHelper", "/tmp/other.plist"},
        {"rm", "-rf"},
    };
    for (const auto& strings : refused) {
        EXPECT_FALSE(HelperRequest::parse(strings).has_value())
            << (strings.empty() ? "(empty)" : strings.front());
    }
}

TEST(HelperRequest, HostileAddressesAreRefused) {
    const std::vector<std::string> hostile = {
        "",
        "--help",
        "-e",
        ".",
        "10.0.0.*",
        "10.0.0.1 ",
        " 10.0.0.1",
        "10.0.0.1\n",
        "10.0.0",
        "010.0.0.1",
        "10.0.0.256",
        "10.0.0.1/24",
        "[::1]",
        "fe80::1%eth0",
        "example.com",
        "10.0.0.1;reboot",
        "$(reboot)",
        "\\d+",
        std::string(100, '1'),
    };
    for (const std::string& address : hostile) {
        EXPECT_FALSE(HelperRequest::isValidAddress(address)) << address;
        EXPECT_FALSE(HelperRequest::parse({"isVPNFirewallEnabled", address}).has_value()) << address;
    }
    for (const char* address :
         {"10.0.0.1", "0.0.0.0", "255.255.255.255", "::1", "2001:db8::8a2e:370:7334", "::ffff:192.0.2.1"}) {
        EXPECT_TRUE(HelperRequest::isValidAddress(address)) << address;
    }
}
