#pragma once

#include "JsonDecoder.h"

#include <QJsonObject>
#include <QString>

// One server through which a dedicated IP can be dialled: its host name and
// the protocol name the engine hands to the VPN SDK. Every field is required
// text; the port number is text on the wire.
struct DedicatedIPHost {
    QString dns;
    QString serverProtocol;
    QString serverType;
    QString portNumber;

    static DedicatedIPHost decode(JsonDecoder& decoder);
    QJsonObject encode() const;

    bool operator==(const DedicatedIPHost&) const = default;
};
