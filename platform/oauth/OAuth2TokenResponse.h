#pragma once

#include "OAuth2Result.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The token endpoint's answer to a code or refresh-token request.
struct OAuth2TokenResponse {
    QString accessToken;
    QString tokenType;
    // Seconds; none when the server did not say.
    std::optional<qint64> expiresIn;
    // None when the server kept the refresh token as it was.
    std::optional<QString> refreshToken;

    // Reads an answer. `httpStatus` 0 means no response arrived
    // (`transportError` says why). A 2xx answer must be a JSON object with a
    // non-empty "access_token" text; any other status is a failure, with the
    // server's "error" and "error_description" when it sent them.
    static OAuth2Result<OAuth2TokenResponse> parse(int httpStatus, const QByteArray& body,
                                                   const QString& transportError = {});
};
