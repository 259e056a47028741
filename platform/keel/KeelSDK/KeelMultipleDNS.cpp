#include "KeelMultipleDNS.h"

#include <JsonDecoder.h>

KeelMultipleDNS KeelMultipleDNS::decode(JsonDecoder& decoder) {
    KeelMultipleDNS host;
    host.hostName = decoder.string(QStringLiteral("hostName"));
    host.protocolName = decoder.string(QStringLiteral("protocolName"));
    return host;
}

QJsonObject KeelMultipleDNS::encode() const {
    return QJsonObject{{QStringLiteral("hostName"), hostName},
                       {QStringLiteral("protocolName"), protocolName}};
}
