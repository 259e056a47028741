#pragma once

#include "KeelMultipleDNS.h"
#include "KeelSimulationFaults.h"

#include <KeelCountry.h>
#include <KeelLocation.h>

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// A dedicated IP the simulated service knows: its address, country and hosts.
struct KeelDedicatedServer {
    QString ip;
    QString countryIso;
    QList<KeelMultipleDNS> hosts;
};

// The simulated service's server inventory, read from JSON:
//
//   {
//     "formatVersion": 1,
//     "countries": [ <KeelCountry>, ... ],   each data centre also has
//                                           "baseLatencyMs" (integer >= 1)
//     "recommended": {"countryIso": "US", "cityId": 101},      optional
//     "smartConnectTags": ["..."],                             optional
//     "dedicatedServers": [{"ip": "...", "countryIso": "US",
//                           "hosts": [{"dns": "...", "protocol": "IKEV"}]}],  optional
//     "accounts": [{"username": "...", "passwordSha256": "<hex>"}],  optional
//     "faults": { see KeelSimulationFaults }                   optional
//   }
//
// The whole file is checked: country codes, city ids and data-centre ids
// are unique, a city names its own country, every protocol is known, the
// recommended location exists. Any problem rejects the inventory.
//
// Accounts hold only password digests. Without accounts, any complete
// credential is accepted.
class KeelInventory {
public:
    static std::optional<KeelInventory> parse(const QByteArray& json, QString* error = nullptr);
    static std::optional<KeelInventory> loadFile(const QString& path, QString* error = nullptr);

    // The inventory named by the environment variable, or the built-in one.
    // A named file that cannot be read or parsed is reported on the log and
    // the built-in inventory is used.
    static std::shared_ptr<const KeelInventory> loadDefault();
    static const char* environmentVariable(); // "HV_KEEL_INVENTORY"
    static QString builtInPath();

    const QList<KeelCountry>& countries() const { return countries_; }
    const KeelCountry* country(const QString& iso) const;
    const KeelCity* city(qint64 id) const;
    // The base latency of a data centre, none for an unknown one.
    std::optional<int> baseLatency(const QString& dataCenterId) const;
    const KeelDedicatedServer* dedicatedServerForHost(const QString& hostName) const;
    // The recommended location with full records (empty when none is set).
    KeelLocation recommended() const;
    const QStringList& smartConnectTags() const { return smartConnectTags_; }
    // username -> SHA-256 of the password, as lower-case hex.
    const QHash<QString, QString>& accounts() const { return accounts_; }
    const KeelSimulationFaults& faults() const { return faults_; }
    int dataCenterCount() const { return static_cast<int>(baseLatencies_.size()); }

private:
    bool index(QString* error);

    QList<KeelCountry> countries_;
    QString recommendedIso_;
    std::optional<qint64> recommendedCityId_;
    QStringList smartConnectTags_;
    QList<KeelDedicatedServer> dedicatedServers_;
    QHash<QString, QString> accounts_;
    KeelSimulationFaults faults_;

    QHash<QString, int> countryIndex_;         // upper-case ISO -> index
    QHash<qint64, QPair<int, int>> cityIndex_; // id -> (country, city)
    QHash<QString, int> baseLatencies_;        // data-centre id -> ms
    QHash<QString, int> dedicatedIndex_;       // lower-case host -> index
};
