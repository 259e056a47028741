#pragma once

#include "JsonDecoder.h"
#include "KeelDataFetcherTypes.h"
#include "VPNProtocol.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <climits>
#include <optional>

// One data centre of a location. `id` is the NAS identifier the SDK reports
// for a connection. `latency` is in milliseconds, INT_MAX while unmeasured.
//
// JSON keys equal the field names; "id" and "name" are required, every other
// key is optional and takes the default below; protocols are their integer
// raw values.
class KeelDataFetcherTypes::DataCenter {
public:
    DataCenter() = default;
    DataCenter(QString id, QString name) : id(std::move(id)), name(std::move(name)) {}

    static DataCenter decode(JsonDecoder& decoder);
    QJsonObject encode() const;

    QString id;
    QString name;
    QString ip;
    QString host;
    int latency = INT_MAX;
    std::optional<QList<VPNProtocol>> protocols;
    bool isQuantumResistant = false;
    bool isObfuscated = false;

    bool operator==(const DataCenter&) const = default;
};
