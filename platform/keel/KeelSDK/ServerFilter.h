#pragma once

#include <KeelCountry.h>
#include <KeelDataCenter.h>

#include <QList>
#include <QString>
#include <QStringList>

// Chooses data centres: those that serve a protocol and are not excluded.
// An empty filter accepts every data centre.
class ServerFilter {
public:
    // Only data centres that serve `protocol` (a dial or display name, any case).
    ServerFilter& servingProtocol(QString protocol);
    // Never these data centres (NAS identifiers).
    ServerFilter& excludingDataCenters(QStringList ids);

    bool accepts(const KeelDataCenter& dataCenter) const;
    // The countries with only accepted data centres; cities and countries
    // left with none are dropped.
    QList<KeelCountry> apply(const QList<KeelCountry>& countries) const;

private:
    QString protocol_;
    QStringList excluded_;
};
