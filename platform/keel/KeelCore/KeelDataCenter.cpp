#include "KeelDataCenter.h"

#include "KeelRecordCoding.h"

#include <JsonDecoder.h>

#include <QJsonArray>

KeelDataCenter KeelDataCenter::decode(JsonDecoder& decoder) {
    KeelDataCenter dc;
    dc.id = decoder.string(QStringLiteral("id"));
    dc.name = decoder.string(QStringLiteral("name"));
    dc.ip = decoder.string(QStringLiteral("ip"));
    dc.host = decoder.string(QStringLiteral("host"));
    dc.latency = KeelRecordCoding::decodeLatency(decoder);
    dc.protocols = decoder.optionalStringList(QStringLiteral("protocols")).value_or(QStringList{});
    dc.isQuantumResistant = decoder.optionalBoolean(QStringLiteral("isQuantumResistant")).value_or(false);
    dc.isObfuscated = decoder.optionalBoolean(QStringLiteral("isObfuscated")).value_or(false);
    if (dc.id.isEmpty())
        decoder.fail(QStringLiteral("id"), QStringLiteral("must not be empty"));
    return dc;
}

QJsonObject KeelDataCenter::encode() const {
    QJsonObject json{
        {QStringLiteral("id"), id},
        {QStringLiteral("name"), name},
        {QStringLiteral("ip"), ip},
        {QStringLiteral("host"), host},
        {QStringLiteral("protocols"), QJsonArray::fromStringList(protocols)},
        {QStringLiteral("isQuantumResistant"), isQuantumResistant},
        {QStringLiteral("isObfuscated"), isObfuscated},
    };
    KeelRecordCoding::encodeLatency(json, latency);
    return json;
}
