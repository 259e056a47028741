#pragma once

#include <KeelCountry.h>
#include <KeelDataCenter.h>
#include <KeelDataFetcherServer.h>

#include <QList>
#include <QString>
#include <QStringList>

// The data centres a new dial of a location can go to when the user asks
// for another server than the one in use.
//
// The location's data centres are those the engine holds: a city's, or the
// cities' of a country, from the stored country list (the SDK's own list,
// as the dial takes a country from it), else from the row itself; a
// dedicated IP's hosts. Connect does not dial a best location or a
// shortcut, so they offer none. A data centre counts when it is not left out
// and serves the dial's protocol: any protocol with "Automatic" or with the
// fall-back on, else the named one.
class SwitchServerTargets {
public:
    struct Dial {
        // "Automatic" or a dial name ("IKEV", "WireGuard", ...).
        QString protocol;
        bool fallback = false;
        // The data centres the dial leaves out.
        QStringList leftOut;
    };

    // The location's data centres, as far as the engine knows them.
    static QList<KeelDataCenter> dataCentres(const KeelDataFetcherTypes::Server& location,
                                             const QList<KeelCountry>& storedCountries);
    // Whether one of `dataCentres` can take `dial`.
    static bool anyFor(const QList<KeelDataCenter>& dataCentres, const Dial& dial);
};
