#include "EngineError.h"

#include <L10n.h>

namespace {

EngineError make(const char* domain, int code, QString description) {
    return EngineError{QString::fromLatin1(domain), code, std::move(description)};
}

} // namespace

EngineError EngineError::disconnectFirst() {
    return make(ConnectionDomain, DisconnectFirstCode, QStringLiteral("Please disconnect first."));
}

EngineError EngineError::sameServer() {
    return make(ConnectionDomain, SameServerCode, QStringLiteral("Same server, please disconnect first"));
}

EngineError EngineError::noSubscription() {
    return make(UserStatusDomain, NoSubscriptionCode, QStringLiteral("No Subscription"));
}

EngineError EngineError::accountExpired() {
    return make(UserStatusDomain, AccountExpiredCode, QStringLiteral("Account expired"));
}

EngineError EngineError::accountDisabled() {
    return make(UserStatusDomain, AccountDisabledCode, QStringLiteral("Account disabled"));
}

EngineError EngineError::noInternet() {
    return make(NetworkDomain, NoInternetCode, L10n::text("no.internet"));
}

EngineError EngineError::hostsNotFound() {
    return make(ApplicationDomain, HostsNotFoundCode, QStringLiteral("Hosts not Found"));
}

EngineError EngineError::fromSdk(const KeelError& error) {
    return EngineError{error.domain, error.code, error.description};
}

ReportedError EngineError::reported() const {
    return ReportedError{domain, code, localizedDescription};
}
