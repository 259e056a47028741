#include "OAuth2TokenResponse.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

std::optional<QJsonObject> jsonObject(const QByteArray& body) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

} // namespace

OAuth2Result<OAuth2TokenResponse> OAuth2TokenResponse::parse(int httpStatus, const QByteArray& body,
                                                             const QString& transportError) {
    using Result = OAuth2Result<OAuth2TokenResponse>;
    using Kind = OAuth2Error::Kind;
    if (httpStatus == 0)
        return Result::failure(OAuth2Error(Kind::TokenRequestFailed, transportError));

    const std::optional<QJsonObject> json = jsonObject(body);
    if (httpStatus < 200 || httpStatus > 299) {
        const QString serverError = json ? json->value(QStringLiteral("error")).toString() : QString();
        if (serverError.isEmpty())
            return Result::failure(OAuth2Error(Kind::TokenRequestFailed, {}, {}, httpStatus));
        return Result::failure(OAuth2Error(Kind::TokenRequestRejected,
                                           json->value(QStringLiteral("error_description")).toString(),
                                           serverError, httpStatus));
    }
    if (!json)
        return Result::failure(OAuth2Error(Kind::InvalidTokenResponse, {}, {}, httpStatus));

    const QJsonValue accessToken = json->value(QStringLiteral("access_token"));
    if (!accessToken.isString() || accessToken.toString().isEmpty())
        return Result::failure(OAuth2Error(Kind::InvalidTokenResponse, {}, {}, httpStatus));

    OAuth2TokenResponse response;
    response.accessToken = accessToken.toString();
    response.tokenType = json->value(QStringLiteral("token_type")).toString();
    const QJsonValue expiresIn = json->value(QStringLiteral("expires_in"));
    if (expiresIn.isDouble()) {
        response.expiresIn = static_cast<qint64>(expiresIn.toDouble());
    } else if (expiresIn.isString()) {
        bool ok = false;
        const qint64 seconds = expiresIn.toString().toLongLong(&ok);
        if (ok)
            response.expiresIn = seconds;
    }
    const QJsonValue refreshToken = json->value(QStringLiteral("refresh_token"));
    if (refreshToken.isString() && !refreshToken.toString().isEmpty())
        response.refreshToken = refreshToken.toString();
    return Result::success(response);
}
