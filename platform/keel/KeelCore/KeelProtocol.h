#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// The tunnel protocols the SDK offers. Each has a display name ("OpenVPN -
// TCP") and a dial name ("TCP"); the server lists and connection properties
// use dial names, the application's exclusion list uses display names.
class KeelProtocol {
public:
    enum class Kind { IPSec, IKEv2, OpenVPNTCP, OpenVPNUDP, WireGuard };
    // Which packet-tunnel extension runs the protocol; None for the
    // protocols the system's own VPN client runs.
    enum class Extension { None, OpenVPN, WireGuard };

    explicit KeelProtocol(Kind kind) : kind_(kind) {}

    // The protocol named by `text`: a display or a dial name, in any case.
    static std::optional<KeelProtocol> fromText(QStringView text);
    // Every protocol, in the order an automatic choice tries them.
    static const QList<KeelProtocol>& automaticOrder();
    // The protocol text that lets the SDK choose ("Automatic").
    static QString automaticName();

    Kind kind() const { return kind_; }
    QString name() const;
    QString dialName() const;
    Extension extension() const;

    bool operator==(const KeelProtocol&) const = default;

private:
    Kind kind_;
};
