#include "FirewallRules.h"

#include <arpa/inet.h>

namespace {

QString protocolsOf(const KeelProtocol& protocol) {
    switch (protocol.kind()) {
    case KeelProtocol::Kind::IPSec:
    case KeelProtocol::Kind::IKEv2:
        return QStringLiteral("{ udp esp }"); // IKE on UDP 500/4500, then ESP or ESP in UDP
    case KeelProtocol::Kind::OpenVPNTCP:
        return QStringLiteral("tcp");
    case KeelProtocol::Kind::OpenVPNUDP:
    case KeelProtocol::Kind::WireGuard:
        return QStringLiteral("udp");
    }
    return QStringLiteral("udp");
}

} // namespace

bool FirewallRules::isValidAddress(const QString& address) {
    if (address.isEmpty() || address.size() > INET6_ADDRSTRLEN || address.contains(QChar(0))) {
        return false;
    }
    const QByteArray text = address.toLatin1();
    if (QString::fromLatin1(text) != address) {
        return false;
    }
    unsigned char buffer[sizeof(struct in6_addr)];
    return inet_pton(AF_INET, text.constData(), buffer) == 1 ||
           inet_pton(AF_INET6, text.constData(), buffer) == 1;
}

std::optional<QString> FirewallRules::build(const QString& serverAddress, const KeelProtocol& protocol) {
    if (!isValidAddress(serverAddress)) {
        return std::nullopt;
    }
    const QString family =
        serverAddress.contains(QLatin1Char(':')) ? QStringLiteral("inet6") : QStringLiteral("inet");
    return QStringLiteral("# HarborlineVPN kill switch\n"
                          "set block-policy drop\n"
                          "set skip on lo0\n"
                          "block drop all\n"
                          "pass quick on utun all\n"
                          "pass out quick inet proto udp from any port 68 to any port 67 keep state\n"
                          "pass out quick inet6 proto udp from any port 546 to any port 547 keep state\n"
                          "pass out quick %1 proto %2 from any to %3 keep state\n")
        .arg(family, protocolsOf(protocol), serverAddress);
}
