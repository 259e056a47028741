#pragma once

#include "JsonDecoder.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

// An encrypted token pair: `code` holds base64 AES-GCM cipher text whose
// plain text is the JSON of an AuthObject. It may be missing or null. The
// reply of the authorization-code exchange and the body of a token renewal.
struct AuthToken {
    std::optional<QString> code;

    static QStringList codingKeys();
    static AuthToken decode(JsonDecoder& decoder);
    QJsonObject encode() const;

    bool operator==(const AuthToken&) const = default;
};
