#pragma once

#include "JsonDecoder.h"

#include <QJsonObject>
#include <QString>

// A data centre the user liked or disliked, by its identifier. Both fields
// are required in its JSON form ("identifier", "liked").
struct PersonalizeServer {
    QString identifier;
    bool liked = false;

    static PersonalizeServer decode(JsonDecoder& decoder);
    QJsonObject encode() const;

    bool operator==(const PersonalizeServer&) const = default;
};
