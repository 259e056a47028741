#pragma once

#include "CountryAttributes.h"

#include <KeelCity.h>
#include <KeelCountry.h>
#include <KeelDataCenter.h>
#include <KeelDataFetcherServer.h>

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <climits>
#include <memory>
#include <optional>

// Turns the SDK's server records into location rows and back.
//
// A country row: id = code = the ISO code, the country's features and
// protocols, its rank, P2P and quantum-resistant flags from the countries
// file, its cities as rows in `servers`. A city row: id = the decimal city
// id, code = its country's ISO code, the country's features, rank and P2P
// flag, its protocols and data centres; quantum resistant when one of its
// data centres is. A row's latency is the SDK's, else the lowest of its data
// centres' (a country's over all its cities), else INT_MAX.
class KeelServerRows {
public:
    using Server = KeelDataFetcherTypes::Server;
    using DataCenter = KeelDataFetcherTypes::DataCenter;
    using ServerPtr = std::shared_ptr<Server>;
    using ServerList = QList<ServerPtr>;

    // Rows for `countries`. With `protocol` (a dial name) only the countries
    // and cities that serve it are kept; a country left without cities goes
    // too. `favoriteIds` marks rows as favourites.
    static ServerList countryRows(const QList<KeelCountry>& countries, const CountryAttributes& attributes,
                                  const std::optional<QString>& protocol, const QSet<QString>& favoriteIds);
    static ServerPtr countryRow(const KeelCountry& country, const CountryAttributes& attributes);
    static ServerPtr cityRow(const KeelCity& city, const KeelCountry& country,
                             const CountryAttributes& attributes);

    // Rows back to SDK records. A city row whose id is not a base-10 integer
    // is left out (logged).
    static QList<KeelCountry> keelCountries(const ServerList& rows);
    static QList<KeelCity> keelCities(const ServerList& rows);
    static std::optional<KeelCity> keelCity(const Server& row);

    static DataCenter dataCenter(const KeelDataCenter& dataCenter);
    static KeelDataCenter keelDataCenter(const DataCenter& dataCenter);
    // Known dial names as protocols, in order; unknown names are skipped.
    static QList<VPNProtocol> protocols(const QStringList& dialNames);
    static QStringList dialNames(const std::optional<QList<VPNProtocol>>& protocols);

    // The SDK's latency, else the lowest measured one of `dataCenters`,
    // else INT_MAX.
    static int latency(const std::optional<int>& own, const QList<KeelDataCenter>& dataCenters);
    static int latency(const KeelCountry& country);
};
