#pragma once

#include "KeelMultipleDNS.h"

#include <KeelCity.h>
#include <KeelCountry.h>

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

class JsonDecoder;

// What to dial: the location (smart connect, a country, a city or the hosts
// of a dedicated IP), the protocol and the dial options.
struct KeelProperties {
    enum class Target { SmartConnect, Country, City, DedicatedIp };

    Target target = Target::SmartConnect;
    QString countryIso;                             // Country
    qint64 cityId = 0;                              // City
    QList<KeelMultipleDNS> hosts;                   // DedicatedIp
    QString protocol = QStringLiteral("Automatic"); // a dial name, or "Automatic"
    bool automaticPort = true;
    bool fallback = false;
    QStringList smartConnectTags;
    QStringList excludedDataCenters; // NAS identifiers not to use

    static KeelProperties forCountry(const KeelCountry& country, QString protocol);
    static KeelProperties forCity(const KeelCity& city, QString protocol);
    static KeelProperties forDedicatedIp(QList<KeelMultipleDNS> hosts, QString protocol);
    static KeelProperties forSmartConnect(QStringList tags, QString protocol);

    // Keys "target" ("smartConnect", "country", "city", "dedicatedIp"),
    // "countryIso", "cityId", "hosts", "protocol", "automaticPort",
    // "fallback", "smartConnectTags", "excludedDataCenters".
    static KeelProperties decode(JsonDecoder& decoder);
    QJsonObject encode() const;

    bool operator==(const KeelProperties&) const = default;
};
