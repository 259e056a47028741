#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QtGlobal>

// Writes synthetic server inventories of any size (see KeelInventory for the
// format) for benchmarks and stress tests. The same options always give the
// same inventory.
class KeelInventoryGenerator {
public:
    struct Options {
        int dataCenters = 10000;
        quint64 seed = 1;
        int dataCentersPerCountry = 170; // about
        int dataCentersPerCity = 5;      // on average
    };

    static QJsonObject generate(const Options& options);
    static QByteArray generateJson(const Options& options);
};
