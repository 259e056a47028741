#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

// The settings of one code grant, read from a settings dictionary with the
// keys below ("client_id", "token_uri", ...). Missing keys read as empty
// texts, an empty list or false.
struct OAuth2Settings {
    static constexpr const char* ClientIdKey = "client_id";
    static constexpr const char* ClientSecretKey = "client_secret";
    static constexpr const char* TokenUriKey = "token_uri";
    static constexpr const char* AuthorizeUriKey = "authorize_uri";
    static constexpr const char* RedirectUrisKey = "redirect_uris";
    static constexpr const char* ScopeKey = "scope";
    static constexpr const char* UsePkceKey = "use_pkce";
    static constexpr const char* KeychainKey = "keychain";

    QString clientId;
    // Sent with token requests only when not empty.
    QString clientSecret;
    QUrl tokenUri;
    // May already carry query items (client_id, response_type, redirect_uri,
    // scope, provider hints); the grant adds only what is missing.
    QUrl authorizeUri;
    QStringList redirectUris;
    QString scope;
    bool usePkce = false;
    // Keep the grant's tokens in the keychain between runs.
    bool keychain = false;

    static OAuth2Settings fromMap(const QVariantMap& settings);
};
