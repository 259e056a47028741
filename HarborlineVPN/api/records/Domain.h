#pragma once

#include "JsonDecoder.h"

#include <QJsonObject>
#include <QString>

// One back-end domain pair: the host of the sign-in (token) service and the
// host of the API services. Decoding normalises both texts to bare host
// names: every "/" is removed, then every "https:". Encoding writes them as
// they are held.
struct Domain {
    QString authTokenUrl;
    QString servicesUrl;

    static Domain decode(JsonDecoder& decoder);
    QJsonObject encode() const;

    // The pair used while no other domain has been made active.
    static Domain builtInDefault();

    bool operator==(const Domain&) const = default;
};
