#pragma once

#include "DedicatedIPHost.h"
#include "JsonDecoder.h"

#include <QJsonObject>
#include <QList>
#include <QString>

// The customer's dedicated IP: the address, the country code of its location
// and the hosts through which it is dialled (an empty list decodes). All
// three fields are required.
struct DedicatedIPDetail {
    QString ip;
    QString iso;
    QList<DedicatedIPHost> hosts;

    static DedicatedIPDetail decode(JsonDecoder& decoder);
    QJsonObject encode() const;

    bool operator==(const DedicatedIPDetail&) const = default;
};
