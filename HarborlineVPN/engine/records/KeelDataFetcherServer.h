#pragma once

#include "DedicatedIPHost.h"
#include "JsonDecoder.h"
#include "KeelDataFetcherDataCenter.h"
#include "KeelDataFetcherTypes.h"
#include "VPNProtocol.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>

#include <climits>
#include <memory>
#include <optional>

// One row of the location lists: a country, a city, the fastest server, a
// dedicated IP or a shortcut. Rows are held as std::shared_ptr<Server>:
// lists and cells share one object, and an equal `id` means the same
// location across lists.
//
// `id`: a country's ISO code, a city's decimal id, a dedicated IP's address
// (or its country code). `code`: the country code (a city's country).
// `latency`: milliseconds, INT_MAX while unmeasured.
//
// JSON keys equal the field names; "id", "name" and "type" (its integer raw
// value) are required, every other key is optional and takes the default
// below. Hosts use the keys of the dedicated-IP records, protocols are their
// integer raw values, city rows and data centres are nested objects.
class KeelDataFetcherTypes::Server {
public:
    Server() = default;
    Server(QString id, QString name, ServerType type, QString code,
           std::optional<QStringList> features = std::nullopt);

    static Server decode(JsonDecoder& decoder);
    QJsonObject encode() const;

    // The field named `key`, for predicates and sort orders that name
    // fields: "id", "name", "code", "ip", "host" (text), "type", "latency",
    // "priority" (int), "favorite", "p2p", "isQuantumResistant" (bool). An
    // invalid QVariant for any other name.
    QVariant value(QStringView key) const;

    QString id;
    QString name;
    ServerType type = ServerType::Country;
    QString code;
    QString ip;
    QString host;
    std::optional<QList<DedicatedIPHost>> hosts;
    std::optional<QList<std::shared_ptr<Server>>> servers;
    std::optional<QStringList> features;
    std::optional<QList<VPNProtocol>> protocols;
    bool favorite = false;
    int latency = INT_MAX;
    int priority = 0;
    bool p2p = false;
    bool isQuantumResistant = false;
    std::optional<QList<DataCenter>> dataCenters;
};
