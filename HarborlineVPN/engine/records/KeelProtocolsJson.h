#pragma once

#include "JsonDecoder.h"
#include "VPNProtocol.h"

#include <QJsonArray>
#include <QList>
#include <QString>

#include <optional>

// Lists of protocols inside the server records: a JSON array of raw values.
// A value that is not one of the raw values fails the record that holds it.
namespace KeelProtocolsJson {

// The optional list under `key`; none when the key is absent or null.
std::optional<QList<VPNProtocol>> decode(JsonDecoder& decoder, const QString& key);
QJsonArray encode(const QList<VPNProtocol>& protocols);

} // namespace KeelProtocolsJson
