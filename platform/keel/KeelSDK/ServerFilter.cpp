#include "ServerFilter.h"

#include <KeelProtocol.h>

ServerFilter& ServerFilter::servingProtocol(QString protocol) {
    protocol_ = std::move(protocol);
    return *this;
}

ServerFilter& ServerFilter::excludingDataCenters(QStringList ids) {
    excluded_ = std::move(ids);
    return *this;
}

bool ServerFilter::accepts(const KeelDataCenter& dataCenter) const {
    if (excluded_.contains(dataCenter.id))
        return false;
    if (protocol_.isEmpty())
        return true;
    const auto wanted = KeelProtocol::fromText(protocol_);
    if (!wanted)
        return false;
    for (const QString& served : dataCenter.protocols) {
        if (KeelProtocol::fromText(served) == wanted)
            return true;
    }
    return false;
}

QList<KeelCountry> ServerFilter::apply(const QList<KeelCountry>& countries) const {
    QList<KeelCountry> result;
    for (const KeelCountry& country : countries) {
        KeelCountry kept = country;
        kept.cities.clear();
        for (const KeelCity& city : country.cities) {
            KeelCity keptCity = city;
            keptCity.dataCenters.clear();
            for (const KeelDataCenter& dc : city.dataCenters) {
                if (accepts(dc))
                    keptCity.dataCenters.append(dc);
            }
            if (!keptCity.dataCenters.isEmpty())
                kept.cities.append(std::move(keptCity));
        }
        if (!kept.cities.isEmpty())
            result.append(std::move(kept));
    }
    return result;
}
