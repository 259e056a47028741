#include <KeelProtocol.h>

#include <gtest/gtest.h>

TEST(KeelProtocol, ReadsDisplayAndDialNamesInAnyCase) {
    struct Case {
        const char* text;
        std::optional<KeelProtocol::Kind> kind;
    };
    const Case cases[] = {
        {"IPSec", KeelProtocol::Kind::IPSec},
        {"IPSEC", KeelProtocol::Kind::IPSec},
        {"IKEv2", KeelProtocol::Kind::IKEv2},
        {"ikev", KeelProtocol::Kind::IKEv2},
        {"OpenVPN - TCP", KeelProtocol::Kind::OpenVPNTCP},
        {"TCP", KeelProtocol::Kind::OpenVPNTCP},
        {"OpenVPN - UDP", KeelProtocol::Kind::OpenVPNUDP},
        {" udp ", KeelProtocol::Kind::OpenVPNUDP},
        {"WireGuard", KeelProtocol::Kind::WireGuard},
        {"wireguard", KeelProtocol::Kind::WireGuard},
        {"Automatic", std::nullopt},
        {"PPTP", std::nullopt},
        {"", std::nullopt},
        {"OpenVPN", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto protocol = KeelProtocol::fromText(QString::fromUtf8(c.text));
        ASSERT_EQ(protocol.has_value(), c.kind.has_value());
        if (protocol) {
            EXPECT_EQ(protocol->kind(), *c.kind);
        }
    }
}

TEST(KeelProtocol, NamesAndExtensionsFollowTheProtocolTable) {
    struct Case {
        KeelProtocol::Kind kind;
        const char* name;
        const char* dialName;
        KeelProtocol::Extension extension;
    };
    const Case cases[] = {
        {KeelProtocol::Kind::IPSec, "IPSec", "IPSEC", KeelProtocol::Extension::None},
        {KeelProtocol::Kind::IKEv2, "IKEv2", "IKEV", KeelProtocol::Extension::None},
        {KeelProtocol::Kind::OpenVPNTCP, "OpenVPN - TCP", "TCP", KeelProtocol::Extension::OpenVPN},
        {KeelProtocol::Kind::OpenVPNUDP, "OpenVPN - UDP", "UDP", KeelProtocol::Extension::OpenVPN},
        {KeelProtocol::Kind::WireGuard, "WireGuard", "WireGuard", KeelProtocol::Extension::WireGuard},
    };
    for (const Case& c : cases) {
        const KeelProtocol protocol(c.kind);
        EXPECT_EQ(protocol.name(), QLatin1String(c.name));
        EXPECT_EQ(protocol.dialName(), QLatin1String(c.dialName));
        EXPECT_EQ(protocol.extension(), c.extension);
        // Each name reads back as the same protocol.
        EXPECT_EQ(KeelProtocol::fromText(protocol.name()), protocol);
        EXPECT_EQ(KeelProtocol::fromText(protocol.dialName()), protocol);
    }
    EXPECT_EQ(KeelProtocol::automaticOrder().size(), 5);
}
