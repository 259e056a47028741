#include "SwitchServerTargets.h"

#include "KeelServerRows.h"

#include <KeelProtocol.h>
#include <ServerFilter.h>

#include <algorithm>

namespace {

using Server = KeelDataFetcherTypes::Server;
using ServerType = KeelDataFetcherTypes::ServerType;

QList<KeelDataCenter> ofRow(const Server& row) {
    QList<KeelDataCenter> found;
    for (const KeelDataFetcherTypes::DataCenter& dc :
         row.dataCenters.value_or(QList<KeelDataFetcherTypes::DataCenter>()))
        found.append(KeelServerRows::keelDataCenter(dc));
    return found;
}

const KeelCountry* storedCountry(const QList<KeelCountry>& countries, const QString& iso) {
    for (const KeelCountry& country : countries) {
        if (country.iso == iso)
            return &country;
    }
    return nullptr;
}

QList<KeelDataCenter> ofCity(const Server& row, const QList<KeelCountry>& countries) {
    if (countries.isEmpty())
        return ofRow(row);
    bool ok = false;
    const qint64 id = row.id.toLongLong(&ok, 10);
    QList<KeelDataCenter> found;
    for (const KeelCountry& country : countries) {
        for (const KeelCity& city : country.cities) {
            if (ok && city.id == id)
                found.append(city.dataCenters);
        }
    }
    return found;
}

QList<KeelDataCenter> ofCountry(const Server& row, const QList<KeelCountry>& countries) {
    QList<KeelDataCenter> found;
    if (countries.isEmpty()) {
        for (const std::shared_ptr<Server>& city : row.servers.value_or(QList<std::shared_ptr<Server>>())) {
            if (city)
                found.append(ofRow(*city));
        }
        return found;
    }
    if (const KeelCountry* country = storedCountry(countries, row.id)) {
        for (const KeelCity& city : country->cities)
            found.append(city.dataCenters);
    }
    return found;
}

QList<KeelDataCenter> ofDedicatedIp(const Server& row) {
    QList<KeelDataCenter> found;
    for (const DedicatedIPHost& host : row.hosts.value_or(QList<DedicatedIPHost>())) {
        // The SDK names a dedicated IP's data centre by its host.
        KeelDataCenter dc;
        dc.id = host.dns;
        dc.name = host.dns;
        dc.host = host.dns;
        if (const auto protocol = KeelProtocol::fromText(host.serverProtocol))
            dc.protocols = {protocol->dialName()};
        found.append(dc);
    }
    return found;
}

} // namespace

QList<KeelDataCenter> SwitchServerTargets::dataCentres(const Server& location,
                                                       const QList<KeelCountry>& storedCountries) {
    switch (location.type) {
    case ServerType::City:
        return ofCity(location, storedCountries);
    case ServerType::Country:
        return ofCountry(location, storedCountries);
    case ServerType::DedicatedIp:
        return ofDedicatedIp(location);
    case ServerType::FastestServer:
    case ServerType::Shortcut:
        break;
    }
    return {};
}

bool SwitchServerTargets::anyFor(const QList<KeelDataCenter>& dataCentres, const Dial& dial) {
    const bool anyProtocol =
        dial.fallback || dial.protocol.compare(KeelProtocol::automaticName(), Qt::CaseInsensitive) == 0;
    ServerFilter filter;
    filter.excludingDataCenters(dial.leftOut);
    if (!anyProtocol)
        filter.servingProtocol(dial.protocol);
    return std::any_of(dataCentres.cbegin(), dataCentres.cend(),
                       [&filter](const KeelDataCenter& dc) { return filter.accepts(dc); });
}
