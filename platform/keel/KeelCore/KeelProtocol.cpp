#include "KeelProtocol.h"

namespace {

struct ProtocolNames {
    KeelProtocol::Kind kind;
    const char* name;
    const char* dialName;
    KeelProtocol::Extension extension;
};

constexpr ProtocolNames kProtocols[] = {
    {KeelProtocol::Kind::IPSec, "IPSec", "IPSEC", KeelProtocol::Extension::None},
    {KeelProtocol::Kind::IKEv2, "IKEv2", "IKEV", KeelProtocol::Extension::None},
    {KeelProtocol::Kind::OpenVPNTCP, "OpenVPN - TCP", "TCP", KeelProtocol::Extension::OpenVPN},
    {KeelProtocol::Kind::OpenVPNUDP, "OpenVPN - UDP", "UDP", KeelProtocol::Extension::OpenVPN},
    {KeelProtocol::Kind::WireGuard, "WireGuard", "WireGuard", KeelProtocol::Extension::WireGuard},
};

const ProtocolNames& namesOf(KeelProtocol::Kind kind) {
    for (const ProtocolNames& names : kProtocols) {
        if (names.kind == kind)
            return names;
    }
    return kProtocols[0];
}

} // namespace

std::optional<KeelProtocol> KeelProtocol::fromText(QStringView text) {
    const QStringView trimmed = text.trimmed();
    for (const ProtocolNames& names : kProtocols) {
        if (trimmed.compare(QLatin1String(names.name), Qt::CaseInsensitive) == 0 ||
            trimmed.compare(QLatin1String(names.dialName), Qt::CaseInsensitive) == 0) {
            return KeelProtocol(names.kind);
        }
    }
    return std::nullopt;
}

const QList<KeelProtocol>& KeelProtocol::automaticOrder() {
    static const QList<KeelProtocol> order{
        KeelProtocol(Kind::IKEv2),      KeelProtocol(Kind::IPSec),      KeelProtocol(Kind::WireGuard),
        KeelProtocol(Kind::OpenVPNUDP), KeelProtocol(Kind::OpenVPNTCP),
    };
    return order;
}

QString KeelProtocol::automaticName() {
    return QStringLiteral("Automatic");
}

QString KeelProtocol::name() const {
    return QString::fromLatin1(namesOf(kind_).name);
}

QString KeelProtocol::dialName() const {
    return QString::fromLatin1(namesOf(kind_).dialName);
}

KeelProtocol::Extension KeelProtocol::extension() const {
    return namesOf(kind_).extension;
}
