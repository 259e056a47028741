#pragma once

#include "KeelDataCenter.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

class JsonDecoder;

// One city of a country with its data centres.
struct KeelCity {
    qint64 id = 0; // the city id; location rows carry it as decimal text
    QString name;
    QString countryIso;
    std::optional<int> latency; // milliseconds; none until measured
    QList<KeelDataCenter> dataCenters;

    // The protocols of its data centres, each once, in order of appearance.
    QStringList protocols() const;

    // Keys: "id" (integer >= 0), "name", "countryIso" (required texts),
    // "latency" (optional integer >= 0), "dataCenters" (records; absent
    // reads as empty).
    static KeelCity decode(JsonDecoder& decoder);
    QJsonObject encode() const;

    bool operator==(const KeelCity&) const = default;
};
