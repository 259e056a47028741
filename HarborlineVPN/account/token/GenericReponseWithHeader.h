#pragma once

#include "JsonDecoder.h"
#include "ResponseMessage.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// A reply that only reports how the operation went: a required header and an
// optional text body.
struct GenericReponseWithHeader {
    ResponseMessage header;
    std::optional<QString> body;

    static GenericReponseWithHeader decode(JsonDecoder& decoder);
    QJsonObject encode() const;

    bool operator==(const GenericReponseWithHeader&) const = default;
};
