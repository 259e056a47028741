#include "KeelProtocolsJson.h"

#include <cmath>

std::optional<QList<VPNProtocol>> KeelProtocolsJson::decode(JsonDecoder& decoder, const QString& key) {
    const std::optional<QJsonArray> values = decoder.optionalArray(key);
    if (!values)
        return std::nullopt;
    QList<VPNProtocol> protocols;
    protocols.reserve(values->size());
    for (const QJsonValue& value : *values) {
        const double number = value.toDouble(-1);
        const bool isRawValue = value.isDouble() && number >= static_cast<double>(VPNProtocol::IPSec) &&
                                number <= static_cast<double>(VPNProtocol::WireGuard) &&
                                std::floor(number) == number;
        if (!isRawValue) {
            decoder.fail(key, QStringLiteral("expected protocol raw values 0 to 4"));
            return std::nullopt;
        }
        protocols.append(*VPNProtocol::fromRawValue(static_cast<qint64>(number)));
    }
    return protocols;
}

QJsonArray KeelProtocolsJson::encode(const QList<VPNProtocol>& protocols) {
    QJsonArray values;
    for (VPNProtocol protocol : protocols)
        values.append(protocol.rawValue());
    return values;
}
