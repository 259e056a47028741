#pragma once

#include "OAuth2CodeGrant.h"
#include "OAuth2Result.h"

#include <functional>

// What the sign-in coordinator uses of the OAuth service: its grant, the
// grant's authorization and the sign-out's forgetting of the tokens.
class OAuthServicing {
public:
    virtual ~OAuthServicing() = default;

    virtual OAuth2CodeGrant& oauth() = 0;
    // true once the grant holds a usable access token, or the grant's error.
    virtual void authorize(std::function<void(const OAuth2Result<bool>&)> callback) = 0;
    virtual void logout() = 0;
};
