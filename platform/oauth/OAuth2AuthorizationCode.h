#pragma once

#include <QString>
#include <QUrl>

// A redirect that passed the grant's checks: the authorization code with
// what its exchange needs. Secrets: no debug output.
struct OAuth2AuthorizationCode {
    QString code;
    // The redirect URI the attempt sent; the exchange names it again.
    QString redirectUri;
    // The attempt's PKCE verifier; empty when the grant does not use PKCE.
    QString codeVerifier;
    // The redirect as it arrived.
    QUrl redirectUrl;
};
