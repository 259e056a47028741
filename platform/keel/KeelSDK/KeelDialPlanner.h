#pragma once

#include "KeelInventory.h"
#include "KeelProperties.h"

#include <KeelDataCenter.h>
#include <KeelError.h>
#include <KeelLocation.h>
#include <KeelProtocol.h>

#include <QList>
#include <QString>

#include <memory>
#include <optional>

// Which protocols can be dialled right now.
struct KeelProtocolAvailability {
    QList<KeelProtocol::Kind> excluded;
    bool openVpnExtensionReady = false;
    bool wireGuardExtensionReady = false;

    bool isUsable(const KeelProtocol& protocol) const;
};

// Where and how a dial goes: the protocol, the data centre and what the
// connection details will show.
struct KeelDialPlan {
    KeelProtocol protocol{KeelProtocol::Kind::IPSec};
    KeelDataCenter dataCenter;
    QString locationName; // the city, or for a dedicated IP its country or host
    QString countryIso;
    QString selectedProtocol; // as asked
};

// Turns connection properties into a dial plan over the server inventory.
//
// The data centre is the first one of the location that serves the protocol
// and is not excluded. "Automatic" tries the usable protocols in
// KeelProtocol::automaticOrder(); a named protocol that the location does
// not serve falls back the same way when the properties ask for fallback.
// Smart connect dials the recommended location (or, with none, any).
class KeelDialPlanner {
public:
    KeelDialPlanner(std::shared_ptr<const KeelInventory> inventory, KeelLocation recommended);

    // The synchronous refusal of a named protocol that is unknown, excluded
    // or whose extension is not ready (ProtocolUnavailable); none otherwise.
    static std::optional<KeelError> refusal(const KeelProperties& properties,
                                            const KeelProtocolAvailability& availability);

    // The plan, or NoServerAvailable when no data centre fits.
    std::optional<KeelDialPlan> plan(const KeelProperties& properties,
                                     const KeelProtocolAvailability& availability, KeelError* error) const;

private:
    struct Candidate {
        KeelDataCenter dataCenter;
        QString locationName;
        QString countryIso;
    };

    QList<Candidate> candidates(const KeelProperties& properties) const;
    void addCity(const KeelCity& city, QList<Candidate>& out) const;
    void addCountry(const KeelCountry& country, QList<Candidate>& out) const;
    Candidate dedicatedCandidate(const KeelMultipleDNS& host) const;

    std::shared_ptr<const KeelInventory> inventory_;
    KeelLocation recommended_;
};
