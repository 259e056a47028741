#pragma once

#include "AuthToken.h"
#include "JsonDecoder.h"
#include "ResponseMessage.h"

#include <QJsonObject>

// The reply of a token renewal: a header and the encrypted pair, both
// required.
struct TokenResponse {
    ResponseMessage header;
    AuthToken body;

    static TokenResponse decode(JsonDecoder& decoder);
    QJsonObject encode() const;

    bool operator==(const TokenResponse&) const = default;
};
