#pragma once

#include "JsonDecoder.h"

#include <QString>
#include <QStringList>

// The body of the VPN password reply: {"password": <base64 RSA cipher text>}.
struct VpnPasswordReply {
    QString password;

    static QStringList codingKeys() { return {QStringLiteral("password")}; }
    static VpnPasswordReply decode(JsonDecoder& decoder) {
        return VpnPasswordReply{decoder.string(QStringLiteral("password"))};
    }
};
