#pragma once

#include <QLoggingCategory>

// "hv.auth": the sign-in roads, by step and outcome. Never a token, a
// password, an authorization code, a cipher text or an e-mail address.
Q_DECLARE_LOGGING_CATEGORY(lcAuth)
