#include "DedicatedIPHost.h"

DedicatedIPHost DedicatedIPHost::decode(JsonDecoder& decoder) {
    DedicatedIPHost host;
    host.dns = decoder.string(QStringLiteral("dns"));
    host.serverProtocol = decoder.string(QStringLiteral("protocol"));
    host.serverType = decoder.string(QStringLiteral("server_type"));
    host.portNumber = decoder.string(QStringLiteral("port_number"));
    return host;
}

QJsonObject DedicatedIPHost::encode() const {
    return QJsonObject{{QStringLiteral("dns"), dns},
                       {QStringLiteral("protocol"), serverProtocol},
                       {QStringLiteral("server_type"), serverType},
                       {QStringLiteral("port_number"), portNumber}};
}
