#pragma once

#include <QList>
#include <QString>

#include <optional>

// The VPN protocol a user chooses, stored as its integer raw value:
// 0 IPSec, 1 IKEv2, 2 OpenVPN over TCP, 3 OpenVPN over UDP, 4 WireGuard.
//
// `name()` is the text the protocol settings select by and the name under
// which the SDK set-up excludes protocols; `dialName()` is the name the
// engine dials with and the SDK reports back. Equal and hashed by case.
class VPNProtocol {
public:
    enum Value : int { IPSec = 0, IKEv2 = 1, TCP = 2, UDP = 3, WireGuard = 4 };

    constexpr VPNProtocol(Value value = IPSec) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    int rawValue() const { return static_cast<int>(m_value); }
    QString name() const;
    QString dialName() const;

    // 0 to 4; any other integer gives none.
    static std::optional<VPNProtocol> fromRawValue(qint64 rawValue);
    // The first case whose name (or dial name) equals `text` exactly, letter
    // case included; none when no case matches.
    static std::optional<VPNProtocol> fromName(const QString& text);
    static std::optional<VPNProtocol> fromDialName(const QString& text);

    // Every case in raw-value order.
    static const QList<VPNProtocol>& allCases();
    // The protocols the SDK is told to leave out: OpenVPN over TCP.
    static const QList<VPNProtocol>& excludedProtocols();

private:
    Value m_value;
};

inline size_t qHash(VPNProtocol protocol, size_t seed = 0) noexcept {
    return static_cast<size_t>(protocol.rawValue()) ^ seed;
}
