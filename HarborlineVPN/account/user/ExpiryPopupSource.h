#pragma once

#include <QString>

// Where an account-expiry notice was raised from, as analytics receives it.
enum class ExpiryPopupSource {
    Connect,
    Login,
    AppLaunch,
    Profile,
    TroubleshootAppErrors,
    VerifySubscriptionStatus,
};

// "connect", "login", "app launch", "profile", "troubleshoot app errors",
// "verify subscription status".
QString rawValue(ExpiryPopupSource source);
