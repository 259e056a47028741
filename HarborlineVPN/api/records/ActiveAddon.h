#pragma once

#include "JsonDecoder.h"

#include <QJsonObject>
#include <QString>

// One add-on of the account, as the profile lists it. Title, expiry date
// ("yyyy-MM-dd") and status are required; the slug is optional and reads as
// the empty text when absent. Encoding leaves an empty slug out.
class ActiveAddon {
public:
    static ActiveAddon decode(JsonDecoder& decoder);
    QJsonObject encode() const;

    QString title;
    QString expiry;
    QString status;
    QString slug;

    bool operator==(const ActiveAddon&) const = default;
};
