#include "KeelDialPlanner.h"

#include "ServerFilter.h"

#include <KeelErrorCode.h>
#include <KeelStableHash.h>

bool KeelProtocolAvailability::isUsable(const KeelProtocol& protocol) const {
    if (excluded.contains(protocol.kind()))
        return false;
    switch (protocol.extension()) {
    case KeelProtocol::Extension::None:
        return true;
    case KeelProtocol::Extension::OpenVPN:
        return openVpnExtensionReady;
    case KeelProtocol::Extension::WireGuard:
        return wireGuardExtensionReady;
    }
    return false;
}

KeelDialPlanner::KeelDialPlanner(std::shared_ptr<const KeelInventory> inventory, KeelLocation recommended)
    : inventory_(std::move(inventory)), recommended_(std::move(recommended)) {}

std::optional<KeelError> KeelDialPlanner::refusal(const KeelProperties& properties,
                                                  const KeelProtocolAvailability& availability) {
    if (properties.protocol.compare(KeelProtocol::automaticName(), Qt::CaseInsensitive) == 0)
        return std::nullopt;
    const auto protocol = KeelProtocol::fromText(properties.protocol);
    if (!protocol) {
        return KeelError::make(KeelErrorCode::ProtocolUnavailable,
                               QStringLiteral("The protocol is not known."));
    }
    if (!availability.isUsable(*protocol)) {
        return KeelError::make(KeelErrorCode::ProtocolUnavailable,
                               QStringLiteral("The protocol is not available."));
    }
    return std::nullopt;
}

void KeelDialPlanner::addCity(const KeelCity& city, QList<Candidate>& out) const {
    for (const KeelDataCenter& dc : city.dataCenters)
        out.append(Candidate{dc, city.name, city.countryIso});
}

void KeelDialPlanner::addCountry(const KeelCountry& country, QList<Candidate>& out) const {
    for (const KeelCity& city : country.cities)
        addCity(city, out);
}

KeelDialPlanner::Candidate KeelDialPlanner::dedicatedCandidate(const KeelMultipleDNS& host) const {
    Candidate candidate;
    candidate.dataCenter.id = host.hostName;
    candidate.dataCenter.name = host.hostName;
    candidate.dataCenter.host = host.hostName;
    if (const auto protocol = KeelProtocol::fromText(host.protocolName)) {
        candidate.dataCenter.protocols = {protocol->dialName()};
    }
    candidate.locationName = host.hostName;
    const KeelDedicatedServer* known =
        inventory_ ? inventory_->dedicatedServerForHost(host.hostName) : nullptr;
    if (known) {
        candidate.dataCenter.ip = known->ip;
        candidate.countryIso = known->countryIso;
        if (const KeelCountry* country = inventory_->country(known->countryIso))
            candidate.locationName = country->name;
    } else {
        // A host the simulated service does not list still answers, from an
        // address of the range reserved for such tests (198.18.0.0/15).
        const quint64 hash = keelStableHash(host.hostName.toLower());
        candidate.dataCenter.ip = QStringLiteral("198.%1.%2.%3")
                                      .arg(18 + static_cast<int>(hash % 2))
                                      .arg(static_cast<int>((hash >> 8) % 256))
                                      .arg(1 + static_cast<int>((hash >> 16) % 254));
    }
    return candidate;
}

QList<KeelDialPlanner::Candidate> KeelDialPlanner::candidates(const KeelProperties& properties) const {
    QList<Candidate> out;
    if (!inventory_)
        return out;
    switch (properties.target) {
    case KeelProperties::Target::Country:
        if (const KeelCountry* country = inventory_->country(properties.countryIso))
            addCountry(*country, out);
        break;
    case KeelProperties::Target::City:
        if (const KeelCity* city = inventory_->city(properties.cityId))
            addCity(*city, out);
        break;
    case KeelProperties::Target::DedicatedIp:
        for (const KeelMultipleDNS& host : properties.hosts)
            out.append(dedicatedCandidate(host));
        break;
    case KeelProperties::Target::SmartConnect:
        if (recommended_.city) {
            addCity(*recommended_.city, out);
        } else if (recommended_.country) {
            addCountry(*recommended_.country, out);
        }
        if (out.isEmpty()) {
            for (const KeelCountry& country : inventory_->countries())
                addCountry(country, out);
        }
        break;
    }
    return out;
}

std::optional<KeelDialPlan> KeelDialPlanner::plan(const KeelProperties& properties,
                                                  const KeelProtocolAvailability& availability,
                                                  KeelError* error) const {
    const QList<Candidate> all = candidates(properties);
    auto firstServing = [&](const KeelProtocol& protocol) -> std::optional<KeelDialPlan> {
        ServerFilter filter;
        filter.servingProtocol(protocol.dialName()).excludingDataCenters(properties.excludedDataCenters);
        for (const Candidate& candidate : all) {
            if (filter.accepts(candidate.dataCenter)) {
                return KeelDialPlan{protocol, candidate.dataCenter, candidate.locationName,
                                    candidate.countryIso, properties.protocol};
            }
        }
        return std::nullopt;
    };

    const bool automatic =
        properties.protocol.compare(KeelProtocol::automaticName(), Qt::CaseInsensitive) == 0;
    if (!automatic) {
        const auto named = KeelProtocol::fromText(properties.protocol);
        if (named && availability.isUsable(*named)) {
            if (auto found = firstServing(*named))
                return found;
        }
    }
    if (automatic || properties.fallback) {
        for (const KeelProtocol& protocol : KeelProtocol::automaticOrder()) {
            if (!availability.isUsable(protocol))
                continue;
            if (auto found = firstServing(protocol))
                return found;
        }
    }
    if (error) {
        *error = KeelError::make(KeelErrorCode::NoServerAvailable,
                                 QStringLiteral("No server of this location serves the protocol."));
    }
    return std::nullopt;
}
