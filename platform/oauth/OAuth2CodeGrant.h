#pragma once

#include "Clock.h"
#include "Keychain.h"
#include "OAuth2AuthorizationCode.h"
#include "OAuth2Result.h"
#include "OAuth2Settings.h"
#include "OAuth2TokenResponse.h"
#include "OAuth2Tokens.h"

#include <QDateTime>
#include <QNetworkAccessManager>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class OAuth2TokenStorage;

// An OAuth 2.0 authorization-code grant (RFC 6749) with S256 PKCE
// (RFC 7636), built from a settings dictionary (see OAuth2Settings).
//
// An authorization attempt makes a fresh "state" and, with "use_pkce", a
// fresh code verifier, and builds the authorize URL from "authorize_uri".
// Showing that page is the caller's business (the authorizer); the page's
// redirect comes back through handleRedirectURL(), which accepts it only
// when it goes to the attempt's own redirect URI (scheme, host, port and
// path), carries the attempt's state once, no "error" parameter, and one
// non-empty "code" taken by its name. Query items are never read by
// position.
//
// authorize() makes sure the grant holds a usable access token: the one it
// has, a refreshed one, or one from a new attempt whose code is exchanged at
// "token_uri". requestAuthorizationCode() runs only the attempt, for callers
// that exchange the code elsewhere.
//
// With "keychain" the tokens are kept in the keychain between runs and
// forgetTokens() removes them there too. Nothing the grant logs holds a
// token, a code, a verifier or a state.
//
// Main thread only. Every callback is called exactly once: with the
// outcome, or with Cancelled when the attempt is replaced or aborted or the
// grant is destroyed first.
class OAuth2CodeGrant {
public:
    using AuthorizeCallback = std::function<void(const OAuth2Result<bool>&)>;
    using CodeCallback = std::function<void(const OAuth2Result<OAuth2AuthorizationCode>&)>;
    // Shows the authorize page at the given URL.
    using Authorizer = std::function<void(const QUrl& authorizeUrl)>;

    struct Dependencies {
        std::shared_ptr<QNetworkAccessManager> network; // a manager of its own
        std::optional<QSslConfiguration> sslConfiguration;
        std::optional<Keychain> keychain; // Keychain("OAuth2.")
        Clock* clock = nullptr;           // the default clock
        std::chrono::milliseconds timeout{30000};
    };

    explicit OAuth2CodeGrant(const QVariantMap& settings);
    OAuth2CodeGrant(const QVariantMap& settings, Dependencies dependencies);
    ~OAuth2CodeGrant();
    OAuth2CodeGrant(const OAuth2CodeGrant&) = delete;
    OAuth2CodeGrant& operator=(const OAuth2CodeGrant&) = delete;

    const OAuth2Settings& settings() const { return m_settings; }

    void setAuthorizer(Authorizer authorizer);

    // The tokens. Setting one keeps it (in the keychain with "keychain").
    // A token set by hand has no known expiry.
    QString accessToken() const { return m_tokens.accessToken; }
    void setAccessToken(const QString& token);
    QString refreshToken() const { return m_tokens.refreshToken; }
    void setRefreshToken(const QString& token);
    std::optional<QDateTime> accessTokenExpiry() const { return m_tokens.accessTokenExpiry; }
    // An access token whose expiry is unknown or still ahead.
    bool hasUnexpiredAccessToken() const;

    // Succeeds (true) once the grant holds a usable access token: at once
    // when it has one; else after a refresh; else, when the refresh token is
    // refused or there is none, after a new attempt through the authorizer
    // and the code's exchange. Calls made while one runs wait for it.
    void authorize(AuthorizeCallback callback);

    // Starts an attempt (ending a waiting one with Cancelled), hands its
    // authorize URL to the authorizer when there is one and returns it. The
    // callback hears the checked redirect, or why there is none.
    QUrl requestAuthorizationCode(CodeCallback callback);

    // Checks a redirect against the waiting attempt; see the class comment.
    // A redirect to another address fails with InvalidRedirectURI and
    // leaves the attempt waiting; any other outcome ends the attempt, whose
    // callback hears the same result.
    OAuth2Result<OAuth2AuthorizationCode> handleRedirectURL(const QUrl& redirect);

    // Ends the waiting attempt with Cancelled.
    void abortAuthorization();
    bool isAuthorizing() const { return m_attempt != nullptr; }

    // Exchanges a checked code at the token endpoint and keeps the tokens.
    void exchangeCodeForToken(const OAuth2AuthorizationCode& code, AuthorizeCallback callback);
    // Asks the token endpoint for a new access token with the refresh token.
    void refreshTokens(AuthorizeCallback callback);

    // Drops the tokens, here and in the keychain.
    void forgetTokens();

private:
    struct Attempt;
    struct PendingRequest;

    void finishAttempt(const OAuth2Result<OAuth2AuthorizationCode>& result);
    void authorizeInteractively();
    void finishAuthorize(const OAuth2Result<bool>& result);
    void postTokenRequest(const QList<QPair<QString, QString>>& form, AuthorizeCallback callback);
    void takeTokenResponse(const OAuth2TokenResponse& response);
    void storeTokens();
    QUrl authorizeUrl(const Attempt& attempt) const;

    OAuth2Settings m_settings;
    std::shared_ptr<QNetworkAccessManager> m_network;
    std::optional<QSslConfiguration> m_ssl;
    Clock& m_clock;
    std::chrono::milliseconds m_timeout;
    std::unique_ptr<OAuth2TokenStorage> m_storage;
    OAuth2Tokens m_tokens;
    Authorizer m_authorizer;
    std::unique_ptr<Attempt> m_attempt;
    std::vector<AuthorizeCallback> m_authorizeCallbacks;
    std::vector<std::shared_ptr<PendingRequest>> m_requests;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
