#include "KeelCountry.h"

#include "KeelRecordCoding.h"

#include <JsonDecoder.h>

#include <QJsonArray>

KeelCountry KeelCountry::decode(JsonDecoder& decoder) {
    KeelCountry country;
    country.iso = decoder.string(QStringLiteral("iso"));
    country.name = decoder.string(QStringLiteral("name"));
    country.protocols = decoder.optionalStringList(QStringLiteral("protocols")).value_or(QStringList{});
    country.features = decoder.optionalStringList(QStringLiteral("features")).value_or(QStringList{});
    country.latency = KeelRecordCoding::decodeLatency(decoder);
    country.cities = decoder.optionalList<KeelCity>(QStringLiteral("cities")).value_or(QList<KeelCity>{});
    if (country.iso.isEmpty())
        decoder.fail(QStringLiteral("iso"), QStringLiteral("must not be empty"));
    return country;
}

QJsonObject KeelCountry::encode() const {
    QJsonArray cityArray;
    for (const KeelCity& city : cities)
        cityArray.append(city.encode());
    QJsonObject json{
        {QStringLiteral("iso"), iso},
        {QStringLiteral("name"), name},
        {QStringLiteral("protocols"), QJsonArray::fromStringList(protocols)},
        {QStringLiteral("features"), QJsonArray::fromStringList(features)},
        {QStringLiteral("cities"), cityArray},
    };
    KeelRecordCoding::encodeLatency(json, latency);
    return json;
}
