#include "KeelServerRows.h"

#include "EngineLogging.h"

#include <algorithm>

namespace {

bool serves(const QStringList& protocols, const QString& protocol) {
    return protocols.contains(protocol, Qt::CaseInsensitive);
}

} // namespace

KeelServerRows::ServerList KeelServerRows::countryRows(const QList<KeelCountry>& countries,
                                                       const CountryAttributes& attributes,
                                                       const std::optional<QString>& protocol,
                                                       const QSet<QString>& favoriteIds) {
    ServerList rows;
    rows.reserve(countries.size());
    for (const KeelCountry& country : countries) {
        if (protocol && !serves(country.protocols, *protocol))
            continue;
        KeelCountry kept = country;
        if (protocol) {
            kept.cities.removeIf([&](const KeelCity& city) { return !serves(city.protocols(), *protocol); });
            if (kept.cities.isEmpty())
                continue;
        }
        ServerPtr row = countryRow(kept, attributes);
        row->favorite = favoriteIds.contains(row->id);
        for (const ServerPtr& city : *row->servers)
            city->favorite = favoriteIds.contains(city->id);
        rows.append(std::move(row));
    }
    return rows;
}

KeelServerRows::ServerPtr KeelServerRows::countryRow(const KeelCountry& country,
                                                     const CountryAttributes& attributes) {
    const CountryAttributes::Entry entry = attributes.entry(country.iso);
    auto row = std::make_shared<Server>(country.iso, country.name, KeelDataFetcherTypes::ServerType::Country,
                                        country.iso, country.features);
    row->protocols = protocols(country.protocols);
    row->priority = entry.priority;
    row->p2p = entry.p2p;
    row->isQuantumResistant = entry.quantumResistant;
    row->latency = latency(country);
    ServerList cities;
    cities.reserve(country.cities.size());
    for (const KeelCity& city : country.cities)
        cities.append(cityRow(city, country, attributes));
    row->servers = std::move(cities);
    return row;
}

KeelServerRows::ServerPtr KeelServerRows::cityRow(const KeelCity& city, const KeelCountry& country,
                                                  const CountryAttributes& attributes) {
    const CountryAttributes::Entry entry = attributes.entry(country.iso);
    auto row =
        std::make_shared<Server>(QString::number(city.id), city.name, KeelDataFetcherTypes::ServerType::City,
                                 country.iso, country.features);
    row->protocols = protocols(city.protocols());
    row->priority = entry.priority;
    row->p2p = entry.p2p;
    row->latency = latency(city.latency, city.dataCenters);
    QList<DataCenter> dataCenters;
    dataCenters.reserve(city.dataCenters.size());
    for (const KeelDataCenter& dc : city.dataCenters) {
        dataCenters.append(dataCenter(dc));
        row->isQuantumResistant = row->isQuantumResistant || dc.isQuantumResistant;
    }
    row->dataCenters = std::move(dataCenters);
    return row;
}

QList<KeelCountry> KeelServerRows::keelCountries(const ServerList& rows) {
    QList<KeelCountry> countries;
    countries.reserve(rows.size());
    for (const ServerPtr& row : rows) {
        if (!row)
            continue;
        KeelCountry country;
        country.iso = row->id;
        country.name = row->name;
        country.protocols = dialNames(row->protocols);
        country.features = row->features.value_or(QStringList());
        if (row->servers)
            country.cities = keelCities(*row->servers);
        countries.append(std::move(country));
    }
    return countries;
}

QList<KeelCity> KeelServerRows::keelCities(const ServerList& rows) {
    QList<KeelCity> cities;
    cities.reserve(rows.size());
    for (const ServerPtr& row : rows) {
        if (!row)
            continue;
        if (auto city = keelCity(*row))
            cities.append(std::move(*city));
    }
    return cities;
}

std::optional<KeelCity> KeelServerRows::keelCity(const Server& row) {
    bool ok = false;
    const qint64 id = row.id.toLongLong(&ok, 10);
    if (!ok || id < 0) {
        qCWarning(lcEngine).noquote() << "a city row without a numeric id is left out:" << row.name;
        return std::nullopt;
    }
    KeelCity city;
    city.id = id;
    city.name = row.name;
    city.countryIso = row.code;
    if (row.dataCenters) {
        city.dataCenters.reserve(row.dataCenters->size());
        for (const DataCenter& dc : *row.dataCenters)
            city.dataCenters.append(keelDataCenter(dc));
    }
    return city;
}

KeelServerRows::DataCenter KeelServerRows::dataCenter(const KeelDataCenter& dc) {
    DataCenter row(dc.id, dc.name);
    row.ip = dc.ip;
    row.host = dc.host;
    row.latency = dc.latency.value_or(INT_MAX);
    row.protocols = protocols(dc.protocols);
    row.isQuantumResistant = dc.isQuantumResistant;
    row.isObfuscated = dc.isObfuscated;
    return row;
}

KeelDataCenter KeelServerRows::keelDataCenter(const DataCenter& row) {
    KeelDataCenter dc;
    dc.id = row.id;
    dc.name = row.name;
    dc.ip = row.ip;
    dc.host = row.host;
    if (row.latency != INT_MAX)
        dc.latency = row.latency;
    dc.protocols = dialNames(row.protocols);
    dc.isQuantumResistant = row.isQuantumResistant;
    dc.isObfuscated = row.isObfuscated;
    return dc;
}

QList<VPNProtocol> KeelServerRows::protocols(const QStringList& dialNames) {
    QList<VPNProtocol> result;
    result.reserve(dialNames.size());
    for (const QString& name : dialNames) {
        if (const auto protocol = VPNProtocol::fromDialName(name); protocol && !result.contains(*protocol)) {
            result.append(*protocol);
        }
    }
    return result;
}

QStringList KeelServerRows::dialNames(const std::optional<QList<VPNProtocol>>& protocols) {
    QStringList names;
    if (!protocols)
        return names;
    names.reserve(protocols->size());
    for (const VPNProtocol& protocol : *protocols)
        names.append(protocol.dialName());
    return names;
}

int KeelServerRows::latency(const std::optional<int>& own, const QList<KeelDataCenter>& dataCenters) {
    if (own)
        return *own;
    int lowest = INT_MAX;
    for (const KeelDataCenter& dc : dataCenters) {
        if (dc.latency)
            lowest = std::min(lowest, *dc.latency);
    }
    return lowest;
}

int KeelServerRows::latency(const KeelCountry& country) {
    if (country.latency)
        return *country.latency;
    int lowest = INT_MAX;
    for (const KeelCity& city : country.cities)
        lowest = std::min(lowest, latency(city.latency, city.dataCenters));
    return lowest;
}
