#include "TokenResponse.h"

TokenResponse TokenResponse::decode(JsonDecoder& decoder) {
    TokenResponse response;
    response.header = decoder.record<ResponseMessage>(QStringLiteral("header"));
    response.body = decoder.record<AuthToken>(QStringLiteral("body"));
    return response;
}

QJsonObject TokenResponse::encode() const {
    return QJsonObject{{QStringLiteral("header"), header.encode()}, {QStringLiteral("body"), body.encode()}};
}
