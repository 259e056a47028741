#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

// The tokens a grant holds. Secrets: this type has no debug output, and its
// JSON form goes only to the keychain.
struct OAuth2Tokens {
    QString accessToken;
    QString refreshToken;
    QString tokenType;
    // When the access token runs out; none when the server did not say.
    std::optional<QDateTime> accessTokenExpiry;

    bool isEmpty() const { return accessToken.isEmpty() && refreshToken.isEmpty(); }

    // The keychain form: a JSON object with "access_token", "refresh_token",
    // "token_type" and, when known, "expires_at" (ISO 8601, UTC).
    QByteArray toJson() const;
    // None when the data is not such an object.
    static std::optional<OAuth2Tokens> fromJson(const QByteArray& data);

    bool operator==(const OAuth2Tokens&) const = default;
};
