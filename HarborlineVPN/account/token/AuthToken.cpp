#include "AuthToken.h"

QStringList AuthToken::codingKeys() {
    return {QStringLiteral("code")};
}

AuthToken AuthToken::decode(JsonDecoder& decoder) {
    return AuthToken{decoder.optionalString(QStringLiteral("code"))};
}

QJsonObject AuthToken::encode() const {
    QJsonObject json;
    if (code)
        json.insert(QStringLiteral("code"), *code);
    return json;
}
