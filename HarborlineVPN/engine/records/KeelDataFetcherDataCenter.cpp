#include "KeelDataFetcherDataCenter.h"

#include "KeelProtocolsJson.h"

KeelDataFetcherTypes::DataCenter KeelDataFetcherTypes::DataCenter::decode(JsonDecoder& decoder) {
    DataCenter center;
    center.id = decoder.string(QStringLiteral("id"));
    center.name = decoder.string(QStringLiteral("name"));
    center.ip = decoder.optionalString(QStringLiteral("ip")).value_or(QString());
    center.host = decoder.optionalString(QStringLiteral("host")).value_or(QString());
    const std::optional<qint64> latency = decoder.optionalInteger(QStringLiteral("latency"));
    if (latency && *latency >= INT_MIN && *latency <= INT_MAX) {
        center.latency = static_cast<int>(*latency);
    } else if (latency) {
        decoder.fail(QStringLiteral("latency"), QStringLiteral("out of range"));
    }
    center.protocols = KeelProtocolsJson::decode(decoder, QStringLiteral("protocols"));
    center.isQuantumResistant = decoder.optionalBoolean(QStringLiteral("isQuantumResistant")).value_or(false);
    center.isObfuscated = decoder.optionalBoolean(QStringLiteral("isObfuscated")).value_or(false);
    return center;
}

QJsonObject KeelDataFetcherTypes::DataCenter::encode() const {
    QJsonObject json{{QStringLiteral("id"), id},
                     {QStringLiteral("name"), name},
                     {QStringLiteral("ip"), ip},
                     {QStringLiteral("host"), host},
                     {QStringLiteral("latency"), latency},
                     {QStringLiteral("isQuantumResistant"), isQuantumResistant},
                     {QStringLiteral("isObfuscated"), isObfuscated}};
    if (protocols)
        json.insert(QStringLiteral("protocols"), KeelProtocolsJson::encode(*protocols));
    return json;
}
