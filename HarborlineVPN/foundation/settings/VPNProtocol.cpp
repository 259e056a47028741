#include "VPNProtocol.h"

QString VPNProtocol::name() const {
    switch (m_value) {
    case IPSec:
        return QStringLiteral("IPSec");
    case IKEv2:
        return QStringLiteral("IKEv2");
    case TCP:
        return QStringLiteral("OpenVPN - TCP");
    case UDP:
        return QStringLiteral("OpenVPN - UDP");
    case WireGuard:
        return QStringLiteral("WireGuard");
    }
    return {};
}

QString VPNProtocol::dialName() const {
    switch (m_value) {
    case IPSec:
        return QStringLiteral("IPSEC");
    case IKEv2:
        return QStringLiteral("IKEV");
    case TCP:
        return QStringLiteral("TCP");
    case UDP:
        return QStringLiteral("UDP");
    case WireGuard:
        return QStringLiteral("WireGuard");
    }
    return {};
}

std::optional<VPNProtocol> VPNProtocol::fromRawValue(qint64 rawValue) {
    if (rawValue < IPSec || rawValue > WireGuard)
        return std::nullopt;
    return VPNProtocol(static_cast<Value>(rawValue));
}

std::optional<VPNProtocol> VPNProtocol::fromName(const QString& text) {
    for (VPNProtocol protocol : allCases()) {
        if (protocol.name() == text)
            return protocol;
    }
    return std::nullopt;
}

std::optional<VPNProtocol> VPNProtocol::fromDialName(const QString& text) {
    for (VPNProtocol protocol : allCases()) {
        if (protocol.dialName() == text)
            return protocol;
    }
    return std::nullopt;
}

const QList<VPNProtocol>& VPNProtocol::allCases() {
    static const QList<VPNProtocol> cases{IPSec, IKEv2, TCP, UDP, WireGuard};
    return cases;
}

const QList<VPNProtocol>& VPNProtocol::excludedProtocols() {
    static const QList<VPNProtocol> excluded{TCP};
    return excluded;
}
