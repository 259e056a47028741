#include "KeelCity.h"

#include "KeelRecordCoding.h"

#include <JsonDecoder.h>

#include <QJsonArray>

QStringList KeelCity::protocols() const {
    QStringList result;
    for (const KeelDataCenter& dc : dataCenters) {
        for (const QString& protocol : dc.protocols) {
            if (!result.contains(protocol))
                result.append(protocol);
        }
    }
    return result;
}

KeelCity KeelCity::decode(JsonDecoder& decoder) {
    KeelCity city;
    city.id = decoder.integer(QStringLiteral("id"));
    city.name = decoder.string(QStringLiteral("name"));
    city.countryIso = decoder.string(QStringLiteral("countryIso"));
    city.latency = KeelRecordCoding::decodeLatency(decoder);
    city.dataCenters =
        decoder.optionalList<KeelDataCenter>(QStringLiteral("dataCenters")).value_or(QList<KeelDataCenter>{});
    if (city.id < 0)
        decoder.fail(QStringLiteral("id"), QStringLiteral("must not be negative"));
    return city;
}

QJsonObject KeelCity::encode() const {
    QJsonArray centres;
    for (const KeelDataCenter& dc : dataCenters)
        centres.append(dc.encode());
    QJsonObject json{
        {QStringLiteral("id"), id},
        {QStringLiteral("name"), name},
        {QStringLiteral("countryIso"), countryIso},
        {QStringLiteral("dataCenters"), centres},
    };
    KeelRecordCoding::encodeLatency(json, latency);
    return json;
}
