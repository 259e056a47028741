#include "AppScreen.h"

QString rawValue(AppScreen screen) {
    switch (screen) {
    case AppScreen::Dashboard:
        return QStringLiteral("Dashboard");
    case AppScreen::Profile:
        return QStringLiteral("Profile");
    case AppScreen::Cities:
        return QStringLiteral("Cities");
    case AppScreen::Locations:
        return QStringLiteral("Locations");
    case AppScreen::Login:
        return QStringLiteral("Login");
    case AppScreen::Payment:
        return QStringLiteral("Payment");
    case AppScreen::SupportTicket:
        return QStringLiteral("Support Ticket");
    case AppScreen::CodeVerification:
        return QStringLiteral("Code Verification");
    case AppScreen::EmailSignup:
        return QStringLiteral("Email Signup");
    case AppScreen::Onboarding:
        return QStringLiteral("Onboarding");
    case AppScreen::PromotionalOffer:
        return QStringLiteral("Promotional Offer");
    case AppScreen::SwitchAccount:
        return QStringLiteral("Switch Account");
    case AppScreen::ConnectionProtocol:
        return QStringLiteral("Protocol");
    case AppScreen::Support:
        return QStringLiteral("Support");
    case AppScreen::Troubleshoot:
        return QStringLiteral("Troubleshoot");
    case AppScreen::TroubleshootAppErrors:
        return QStringLiteral("Troubleshoot App Errors");
    case AppScreen::VerifySubscriptionStatus:
        return QStringLiteral("Verify Subscription Status");
    case AppScreen::Streaming:
        return QStringLiteral("Streaming");
    }
    return {};
}
