#pragma once

#include <QString>

// Proof Key for Code Exchange with the S256 method, and the random texts an
// authorization attempt needs.
class OAuth2Pkce {
public:
    // A fresh code verifier: 43 characters of base64url text from 32 random
    // bytes of the system's secure generator.
    static QString makeVerifier();
    // A fresh "state" value, made the same way.
    static QString makeState();
    // BASE64URL(SHA256(ASCII(verifier))) without padding.
    static QString challengeS256(const QString& verifier);

private:
    static QString randomBase64Url(int bytes);
};
