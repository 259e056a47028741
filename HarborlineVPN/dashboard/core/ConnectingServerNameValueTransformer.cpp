#include "ConnectingServerNameValueTransformer.h"

#include <KeelDataFetcherServer.h>

#include <memory>

QVariant ConnectingServerNameValueTransformer::transformedValue(const QVariant& value) {
    using ServerPtr = std::shared_ptr<KeelDataFetcherTypes::Server>;
    if (!value.canConvert<ServerPtr>())
        return {};
    const ServerPtr server = value.value<ServerPtr>();
    if (!server)
        return {};
    if (server->type == KeelDataFetcherTypes::ServerType::City)
        return server->name + QStringLiteral(", ") + server->code;
    return server->name;
}
