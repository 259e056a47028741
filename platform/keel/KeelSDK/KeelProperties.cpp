#include "KeelProperties.h"

#include <JsonDecoder.h>

#include <QJsonArray>

namespace {

struct TargetName {
    KeelProperties::Target target;
    const char* name;
};

constexpr TargetName kTargets[] = {
    {KeelProperties::Target::SmartConnect, "smartConnect"},
    {KeelProperties::Target::Country, "country"},
    {KeelProperties::Target::City, "city"},
    {KeelProperties::Target::DedicatedIp, "dedicatedIp"},
};

} // namespace

KeelProperties KeelProperties::forCountry(const KeelCountry& country, QString protocol) {
    KeelProperties properties;
    properties.target = Target::Country;
    properties.countryIso = country.iso;
    properties.protocol = std::move(protocol);
    return properties;
}

KeelProperties KeelProperties::forCity(const KeelCity& city, QString protocol) {
    KeelProperties properties;
    properties.target = Target::City;
    properties.cityId = city.id;
    properties.countryIso = city.countryIso;
    properties.protocol = std::move(protocol);
    return properties;
}

KeelProperties KeelProperties::forDedicatedIp(QList<KeelMultipleDNS> hosts, QString protocol) {
    KeelProperties properties;
    properties.target = Target::DedicatedIp;
    properties.hosts = std::move(hosts);
    properties.protocol = std::move(protocol);
    return properties;
}

KeelProperties KeelProperties::forSmartConnect(QStringList tags, QString protocol) {
    KeelProperties properties;
    properties.target = Target::SmartConnect;
    properties.smartConnectTags = std::move(tags);
    properties.protocol = std::move(protocol);
    return properties;
}

KeelProperties KeelProperties::decode(JsonDecoder& decoder) {
    KeelProperties properties;
    const QString target = decoder.string(QStringLiteral("target"));
    bool known = false;
    for (const TargetName& entry : kTargets) {
        if (target == QLatin1String(entry.name)) {
            properties.target = entry.target;
            known = true;
        }
    }
    if (!known && decoder.ok())
        decoder.fail(QStringLiteral("target"), QStringLiteral("unknown target"));
    properties.countryIso = decoder.optionalString(QStringLiteral("countryIso")).value_or(QString{});
    properties.cityId = decoder.optionalInteger(QStringLiteral("cityId")).value_or(0);
    properties.hosts =
        decoder.optionalList<KeelMultipleDNS>(QStringLiteral("hosts")).value_or(QList<KeelMultipleDNS>{});
    properties.protocol = decoder.string(QStringLiteral("protocol"));
    properties.automaticPort = decoder.optionalBoolean(QStringLiteral("automaticPort")).value_or(true);
    properties.fallback = decoder.optionalBoolean(QStringLiteral("fallback")).value_or(false);
    properties.smartConnectTags =
        decoder.optionalStringList(QStringLiteral("smartConnectTags")).value_or(QStringList{});
    properties.excludedDataCenters =
        decoder.optionalStringList(QStringLiteral("excludedDataCenters")).value_or(QStringList{});
    return properties;
}

QJsonObject KeelProperties::encode() const {
    QString targetName;
    for (const TargetName& entry : kTargets) {
        if (entry.target == target)
            targetName = QLatin1String(entry.name);
    }
    QJsonArray hostArray;
    for (const KeelMultipleDNS& host : hosts)
        hostArray.append(host.encode());
    return QJsonObject{
        {QStringLiteral("target"), targetName},
        {QStringLiteral("countryIso"), countryIso},
        {QStringLiteral("cityId"), cityId},
        {QStringLiteral("hosts"), hostArray},
        {QStringLiteral("protocol"), protocol},
        {QStringLiteral("automaticPort"), automaticPort},
        {QStringLiteral("fallback"), fallback},
        {QStringLiteral("smartConnectTags"), QJsonArray::fromStringList(smartConnectTags)},
        {QStringLiteral("excludedDataCenters"), QJsonArray::fromStringList(excludedDataCenters)},
    };
}
