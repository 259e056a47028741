#include "AuthObject.h"

AuthObject AuthObject::decode(JsonDecoder& decoder) {
    AuthObject object;
    object.accessToken = decoder.optionalString(QStringLiteral("oem-at"));
    object.refreshToken = decoder.optionalString(QStringLiteral("oem-rt"));
    object.tokenType = decoder.optionalString(QStringLiteral("oem-type"));
    object.accessTokenExpiry = decoder.optionalInteger(QStringLiteral("oem-ate"));
    object.refreshTokenExpiry = decoder.optionalInteger(QStringLiteral("oem-rte"));
    object.customerId = decoder.optionalString(QStringLiteral("customer_id"));
    return object;
}

QJsonObject AuthObject::encode() const {
    QJsonObject json;
    if (accessToken)
        json.insert(QStringLiteral("oem-at"), *accessToken);
    if (refreshToken)
        json.insert(QStringLiteral("oem-rt"), *refreshToken);
    if (tokenType)
        json.insert(QStringLiteral("oem-type"), *tokenType);
    if (accessTokenExpiry)
        json.insert(QStringLiteral("oem-ate"), *accessTokenExpiry);
    if (refreshTokenExpiry)
        json.insert(QStringLiteral("oem-rte"), *refreshTokenExpiry);
    if (customerId)
        json.insert(QStringLiteral("customer_id"), *customerId);
    return json;
}
