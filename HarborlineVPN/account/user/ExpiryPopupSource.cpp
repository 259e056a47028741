#include "ExpiryPopupSource.h"

QString rawValue(ExpiryPopupSource source) {
    switch (source) {
    case ExpiryPopupSource::Connect:
        return QStringLiteral("connect");
    case ExpiryPopupSource::Login:
        return QStringLiteral("login");
    case ExpiryPopupSource::AppLaunch:
        return QStringLiteral("app launch");
    case ExpiryPopupSource::Profile:
        return QStringLiteral("profile");
    case ExpiryPopupSource::TroubleshootAppErrors:
        return QStringLiteral("troubleshoot app errors");
    case ExpiryPopupSource::VerifySubscriptionStatus:
        return QStringLiteral("verify subscription status");
    }
    return {};
}
