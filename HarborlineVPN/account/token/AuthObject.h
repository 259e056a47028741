#pragma once

#include "JsonDecoder.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// A token pair as the sign-in back end describes it. Every field is
// optional; lifetimes are durations in seconds.
struct AuthObject {
    std::optional<QString> accessToken;
    std::optional<QString> refreshToken;
    std::optional<QString> tokenType;
    std::optional<qint64> accessTokenExpiry;
    std::optional<qint64> refreshTokenExpiry;
    std::optional<QString> customerId;

    static AuthObject decode(JsonDecoder& decoder);
    QJsonObject encode() const;

    bool operator==(const AuthObject&) const = default;
};
