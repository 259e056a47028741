#pragma once

#include "OAuth2Error.h"
#include "RequestError.h"

#include <QString>

#include <type_traits>
#include <variant>

// How an OAuth sign-in ended, for the sign-in screens and the password
// sign-in model.
class AuthenticationCase {
public:
    // The code exchange or the profile request failed.
    struct UserInfoError {
        RequestError error;
    };
    // The OAuth grant refused the redirect or failed.
    struct AuthError {
        OAuth2Error error;
    };
    struct NoSubscription {};
    // The profile was stored; the stored VPN accounts say which to use.
    struct SingleSubscription {};
    struct MultipleSubscription {};

    using Case =
        std::variant<UserInfoError, AuthError, NoSubscription, SingleSubscription, MultipleSubscription>;

    // From any case: AuthenticationCase(AuthenticationCase::...{}).
    template <typename T>
    requires std::is_constructible_v<Case, T> AuthenticationCase(T value) : m_value(std::move(value)) {}

    const Case& value() const { return m_value; }
    template <typename T> const T* as() const { return std::get_if<T>(&m_value); }
    template <typename T> bool is() const { return std::holds_alternative<T>(m_value); }

    // The case's name ("SingleSubscription"), for logs and test output.
    QString name() const;

private:
    Case m_value;
};
