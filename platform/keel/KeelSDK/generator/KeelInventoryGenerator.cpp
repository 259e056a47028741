#include "KeelInventoryGenerator.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

#include <algorithm>
#include <random>

namespace {

const QStringList kProtocols{QStringLiteral("IPSEC"), QStringLiteral("IKEV"), QStringLiteral("TCP"),
                             QStringLiteral("UDP"), QStringLiteral("WireGuard")};

QString isoCode(int index) {
    return QString(QChar(u'A' + index / 26)) + QChar(u'A' + index % 26);
}

// Addresses from the range reserved for benchmarks (198.18.0.0/15), then
// from 10.0.0.0/8 for very large inventories.
QString address(int index) {
    if (index < 131072)
        return QStringLiteral("198.%1.%2.%3")
            .arg(18 + index / 65536)
            .arg((index / 256) % 256)
            .arg(index % 256);
    const int n = index - 131072;
    return QStringLiteral("10.%1.%2.%3").arg((n / 65536) % 256).arg((n / 256) % 256).arg(n % 256);
}

} // namespace

QJsonObject KeelInventoryGenerator::generate(const Options& options) {
    const int total = std::max(1, options.dataCenters);
    const int perCountry = std::max(1, options.dataCentersPerCountry);
    const int perCity = std::max(1, options.dataCentersPerCity);
    const int countryCount = std::clamp((total + perCountry - 1) / perCountry, 1, 26 * 26);
    std::mt19937_64 random(options.seed);
    auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };

    QJsonArray countries;
    int made = 0;
    qint64 cityId = 0;
    for (int c = 0; c < countryCount; ++c) {
        const QString iso = isoCode(c);
        const int quota = total / countryCount + (c < total % countryCount ? 1 : 0);
        QStringList countryProtocols;
        QJsonArray cities;
        int inCountry = 0;
        while (inCountry < quota) {
            ++cityId;
            const int size = std::min(quota - inCountry, 1 + static_cast<int>(random() % (2 * perCity - 1)));
            QJsonArray centres;
            for (int d = 1; d <= size; ++d) {
                QJsonArray protocols{QStringLiteral("IPSEC"), QStringLiteral("IKEV")};
                for (int p = 2; p < kProtocols.size(); ++p) {
                    if (chance(80))
                        protocols.append(kProtocols.at(p));
                }
                for (const auto& p : protocols) {
                    if (!countryProtocols.contains(p.toString()))
                        countryProtocols.append(p.toString());
                }
                const QString id = QStringLiteral("%1-c%2-%3").arg(iso.toLower()).arg(cityId).arg(d);
                centres.append(QJsonObject{
                    {QStringLiteral("id"), id},
                    {QStringLiteral("name"), QStringLiteral("City %1 #%2").arg(cityId).arg(d)},
                    {QStringLiteral("ip"), address(made)},
                    {QStringLiteral("host"), id + QStringLiteral(".keel.example")},
                    {QStringLiteral("protocols"), protocols},
                    {QStringLiteral("isQuantumResistant"), chance(10)},
                    {QStringLiteral("isObfuscated"), chance(10)},
                    {QStringLiteral("baseLatencyMs"), 10 + static_cast<int>(random() % 341)},
                });
                ++made;
            }
            inCountry += size;
            cities.append(QJsonObject{
                {QStringLiteral("id"), cityId},
                {QStringLiteral("name"), QStringLiteral("City %1").arg(cityId)},
                {QStringLiteral("countryIso"), iso},
                {QStringLiteral("dataCenters"), centres},
            });
        }
        QJsonArray features;
        if (chance(30))
            features.append(QStringLiteral("p2p"));
        if (chance(20))
            features.append(QStringLiteral("PF"));
        QStringList ordered;
        for (const QString& p : kProtocols) {
            if (countryProtocols.contains(p))
                ordered.append(p);
        }
        countries.append(QJsonObject{
            {QStringLiteral("iso"), iso},
            {QStringLiteral("name"), QStringLiteral("Country %1").arg(iso)},
            {QStringLiteral("protocols"), QJsonArray::fromStringList(ordered)},
            {QStringLiteral("features"), features},
            {QStringLiteral("cities"), cities},
        });
    }
    const QJsonObject first = countries.first().toObject();
    return QJsonObject{
        {QStringLiteral("formatVersion"), 1},
        {QStringLiteral("countries"), countries},
        {QStringLiteral("recommended"),
         QJsonObject{{QStringLiteral("countryIso"), first.value(QStringLiteral("iso"))},
                     {QStringLiteral("cityId"), first.value(QStringLiteral("cities"))
                                                    .toArray()
                                                    .first()
                                                    .toObject()
                                                    .value(QStringLiteral("id"))}}},
        {QStringLiteral("smartConnectTags"), QJsonArray{QStringLiteral("general")}},
    };
}

QByteArray KeelInventoryGenerator::generateJson(const Options& options) {
    return QJsonDocument(generate(options)).toJson(QJsonDocument::Compact);
}
