#include "OAuth2Tokens.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr const char* AccessTokenKey = "access_token";
constexpr const char* RefreshTokenKey = "refresh_token";
constexpr const char* TokenTypeKey = "token_type";
constexpr const char* ExpiresAtKey = "expires_at";

} // namespace

QByteArray OAuth2Tokens::toJson() const {
    QJsonObject json{{QLatin1String(AccessTokenKey), accessToken},
                     {QLatin1String(RefreshTokenKey), refreshToken},
                     {QLatin1String(TokenTypeKey), tokenType}};
    if (accessTokenExpiry)
        json.insert(QLatin1String(ExpiresAtKey), accessTokenExpiry->toUTC().toString(Qt::ISODateWithMs));
    return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

std::optional<OAuth2Tokens> OAuth2Tokens::fromJson(const QByteArray& data) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject json = document.object();
    for (const char* key : {AccessTokenKey, RefreshTokenKey, TokenTypeKey}) {
        if (!json.value(QLatin1String(key)).isString())
            return std::nullopt;
    }
    OAuth2Tokens tokens;
    tokens.accessToken = json.value(QLatin1String(AccessTokenKey)).toString();
    tokens.refreshToken = json.value(QLatin1String(RefreshTokenKey)).toString();
    tokens.tokenType = json.value(QLatin1String(TokenTypeKey)).toString();
    const QJsonValue expiresAt = json.value(QLatin1String(ExpiresAtKey));
    if (expiresAt.isString()) {
        const QDateTime expiry = QDateTime::fromString(expiresAt.toString(), Qt::ISODateWithMs);
        if (!expiry.isValid())
            return std::nullopt;
        tokens.accessTokenExpiry = expiry;
    } else if (!expiresAt.isUndefined()) {
        return std::nullopt;
    }
    return tokens;
}
