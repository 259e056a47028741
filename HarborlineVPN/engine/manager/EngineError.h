#pragma once

#include <KeelError.h>
#include <ReportedError.h>

#include <QString>

// An error the engine hands to a connect completion or to a caller's error
// handler: a domain, a code and a user text, shaped like the platform's
// error object. Callers branch on nsErrorCode().
struct EngineError {
    static constexpr const char* ConnectionDomain = "Connection";
    static constexpr const char* UserStatusDomain = "UserStatus";
    static constexpr const char* NetworkDomain = "Network";
    static constexpr const char* ApplicationDomain = "HarborlineVPNError";

    // Codes callers branch on.
    static constexpr int DisconnectFirstCode = -1001;
    static constexpr int SameServerCode = -1002;
    static constexpr int NoInternetCode = -1000;
    static constexpr int NoSubscriptionCode = 998;
    static constexpr int AccountExpiredCode = 701;
    static constexpr int AccountDisabledCode = 533;
    static constexpr int HostsNotFoundCode = 1212;
    static constexpr int ProtocolNotSupportedCode = 1111;

    QString domain;
    int code = 0;
    QString localizedDescription;

    int nsErrorCode() const { return code; }

    // -1001 "Please disconnect first." (a connection is up or being made).
    static EngineError disconnectFirst();
    // -1002 "Same server, please disconnect first" (that location is up).
    static EngineError sameServer();
    // 998 "No Subscription": no VPN user name and no VPN accounts.
    static EngineError noSubscription();
    static EngineError accountExpired();
    static EngineError accountDisabled();
    // -1000, the localised "no.internet".
    static EngineError noInternet();
    // 1212 "Hosts not Found": a dedicated IP without hosts.
    static EngineError hostsNotFound();
    // An SDK error, passed on unchanged.
    static EngineError fromSdk(const KeelError& error);

    // As the error reporter takes it.
    ReportedError reported() const;

    bool operator==(const EngineError&) const = default;
};
