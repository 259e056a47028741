#pragma once

#include "AlertDescription.h"
#include "AlertEnvironment.h"
#include "AlertPresenting.h"
#include "User.h"

#include <memory>
#include <optional>

// The account check that every connect action runs before it asks the
// engine to connect. It reads the stores afresh on every call (a new User
// over the standard stores) and only an "active" account may connect; every
// refusal says why:
//
//   no VPN user name        the generic error alert (no subscription);
//   "expired"               the renew alert;
//   "disabled"              the account-disabled alert;
//   any other status        the not-active alert, with a text for the
//                           status ("inactive" and "in-active", "unpaid",
//                           "paid", "unknown").
//
// The user-name step runs first. Main thread.
class AccountCheck {
public:
    enum class Verdict { Allowed, NoSubscription, Expired, Disabled, NotActive };

    explicit AccountCheck(std::shared_ptr<AlertPresenting> presenter = nullptr,
                          std::optional<AlertEnvironment> environment = std::nullopt);

    // What the stored account allows.
    static Verdict verdict(const User& user);

    // True when the caller may start a connection; false after the alert
    // that says why has been shown.
    bool checkUserCanConnect() const;
    // True when the stored status is "expired".
    bool isAccountExpired() const;
    // The renew alert.
    void showAccountExpiredAlert() const;

    // The alert of a refusal; none for Allowed.
    std::optional<AlertDescription> alertFor(Verdict verdict, const User& user) const;
    // The not-active alert for `status`.
    static AlertDescription notActive(User::Status status);

private:
    std::shared_ptr<AlertPresenting> m_presenter;
    AlertEnvironment m_environment;
};

// The check as screens call it: AccountCheck().checkUserCanConnect().
bool checkUserCanConnect();
