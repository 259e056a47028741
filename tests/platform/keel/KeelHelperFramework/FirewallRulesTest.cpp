#include "FirewallRules.h"

#include <QStringList>

#include <gtest/gtest.h>

TEST(FirewallRules, OnlyLiteralAddressesAreAccepted) {
    for (const char* address : {"198.51.100.7", "10.0.0.1", "2001:db8::1", "::ffff:192.0.2.1"}) {
        EXPECT_TRUE(FirewallRules::isValidAddress(QString::fromUtf8(address))) << address;
        EXPECT_TRUE(
            FirewallRules::build(QString::fromUtf8(address), KeelProtocol(KeelProtocol::Kind::WireGuard))
                .has_value());
    }
    const QStringList hostile = {QString(),
                                 QStringLiteral("vpn.example.com"),
                                 QStringLiteral("10.0.0.1\npass all"),
                                 QStringLiteral("10.0.0.1 port 22"),
                                 QStringLiteral("any"),
                                 QStringLiteral("10.0.0.0/8"),
                                 QStringLiteral("{ 10.0.0.1 }"),
                                 QStringLiteral("１０.0.0.1"),
                                 QStringLiteral("10.0.0.1") + QChar(0) + "x",
                                 QStringLiteral("fe80::1%en0")};
    for (const QString& address : hostile) {
        EXPECT_FALSE(FirewallRules::isValidAddress(address)) << address.toStdString();
        EXPECT_FALSE(FirewallRules::build(address, KeelProtocol(KeelProtocol::Kind::OpenVPNUDP)).has_value());
    }
}

TEST(FirewallRules, TemplateLetsOnlyTheTunnelThrough) {
    struct Case {
        const char* address;
        KeelProtocol protocol;
        const char* serverRule;
    };
    const Case cases[] = {
        {"198.51.100.7", KeelProtocol(KeelProtocol::Kind::IPSec),
         "pass out quick inet proto { udp esp } from any to 198.51.100.7 keep state\n"},
        {"198.51.100.7", KeelProtocol(KeelProtocol::Kind::IKEv2),
         "pass out quick inet proto { udp esp } from any to 198.51.100.7 keep state\n"},
        {"198.51.100.7", KeelProtocol(KeelProtocol::Kind::OpenVPNTCP),
         "pass out quick inet proto tcp from any to 198.51.100.7 keep state\n"},
        {"198.51.100.7", KeelProtocol(KeelProtocol::Kind::OpenVPNUDP),
         "pass out quick inet proto udp from any to 198.51.100.7 keep state\n"},
        {"2001:db8::1", KeelProtocol(KeelProtocol::Kind::WireGuard),
         "pass out quick inet6 proto udp from any to 2001:db8::1 keep state\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serverRule);
        const auto rules = FirewallRules::build(QString::fromUtf8(c.address), c.protocol);
        ASSERT_TRUE(rules.has_value());
        EXPECT_TRUE(rules->startsWith(QStringLiteral("# HarborlineVPN kill switch\n")));
        EXPECT_TRUE(rules->contains(QStringLiteral("\nblock drop all\n")));
        EXPECT_TRUE(rules->endsWith(QString::fromUtf8(c.serverRule)));
        EXPECT_EQ(rules->count(QString::fromUtf8(c.address)), 1);
    }
}
