#pragma once

#include <QLoggingCategory>

// "hv.oauth": what the grant does, by step. Never a token, an authorization
// code, a PKCE verifier, a state value or a redirect URL's query.
Q_DECLARE_LOGGING_CATEGORY(lcOAuth)
