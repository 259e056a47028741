#pragma once

#include <QString>

// The screen an analytics event names (the alert catalogue hands it on).
enum class AppScreen {
    Dashboard,
    Profile,
    Cities,
    Locations,
    Login,
    Payment,
    SupportTicket,
    CodeVerification,
    EmailSignup,
    Onboarding,
    PromotionalOffer,
    SwitchAccount,
    ConnectionProtocol,
    Support,
    Troubleshoot,
    TroubleshootAppErrors,
    VerifySubscriptionStatus,
    Streaming,
};

// The name analytics receives ("Support Ticket", "Protocol", ...).
QString rawValue(AppScreen screen);
