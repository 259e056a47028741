#pragma once

#include <QJsonObject>
#include <QString>

class JsonDecoder;

// One host of a dedicated IP: the host name to dial and the protocol it
// serves ("IKEV", "UDP", ...).
struct KeelMultipleDNS {
    QString hostName;
    QString protocolName;

    // Keys "hostName", "protocolName".
    static KeelMultipleDNS decode(JsonDecoder& decoder);
    QJsonObject encode() const;

    bool operator==(const KeelMultipleDNS&) const = default;
};
