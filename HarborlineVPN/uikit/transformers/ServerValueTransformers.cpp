#include "ServerValueTransformers.h"

#include "TransformerInputs.h"

#include <climits>

namespace ServerValueTransformers {

using ServerType = KeelDataFetcherTypes::ServerType;

QVariant pingLabel(const QVariant& value) {
    static const QString noValue = QStringLiteral("-----");
    const auto* server = TransformerInputs::server(value);
    if (!server || server->latency == 0 || server->latency == INT_MAX)
        return noValue;
    return QStringLiteral("%1ms").arg(server->latency);
}

QVariant serverName(const QVariant& value) {
    const auto* server = TransformerInputs::server(value);
    if (!server)
        return {};
    switch (server->type) {
    case ServerType::City:
        return server->name + QStringLiteral(", ") + server->code;
    case ServerType::DedicatedIp:
        return server->ip;
    case ServerType::Country:
    case ServerType::FastestServer:
    case ServerType::Shortcut:
        break;
    }
    return server->name;
}

} // namespace ServerValueTransformers
