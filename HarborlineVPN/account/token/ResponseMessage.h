#pragma once

#include "JsonDecoder.h"

#include <QJsonObject>
#include <QString>

// The header of the sign-in back end's replies: a response code and a
// message, both required.
struct ResponseMessage {
    qint64 code = 0;
    QString message;

    static ResponseMessage decode(JsonDecoder& decoder);
    QJsonObject encode() const;

    bool operator==(const ResponseMessage&) const = default;
};
