#pragma once

#include "LoginError.h"
#include "RequestError.h"
#include "SignInFailure.h"

#include <QString>

#include <type_traits>
#include <variant>

// How the launch check ended, for the sign-in screen.
class AppLaunchCase {
public:
    // The profile request failed.
    struct UserInfoError {
        RequestError error;
    };
    // The stored account's VPN password could not be fetched or decrypted.
    struct VpnPasswordError {
        LoginError error;
    };
    // The token migration to the OAuth sign-in failed.
    struct MigrateToFAError {
        RequestError error;
    };
    // The migration to e-mail sign-in failed.
    struct MigrateToEmailError {
        SignInFailure error;
    };
    // The stored account can be used.
    struct Authenticated {};
    // The customer has no VPN account.
    struct Payment {};
    // The user signed out on the way (the migration consent's "Logout").
    struct NotLoggedIn {};
    // The stored VPN user name matches no stored account and no password is stored.
    struct InvalidUserDetails {};

    using Case = std::variant<UserInfoError, VpnPasswordError, MigrateToFAError, MigrateToEmailError,
                              Authenticated, Payment, NotLoggedIn, InvalidUserDetails>;

    // From any case: AppLaunchCase(AppLaunchCase::...{}).
    template <typename T>
    requires std::is_constructible_v<Case, T> AppLaunchCase(T value) : m_value(std::move(value)) {}

    const Case& value() const { return m_value; }
    template <typename T> const T* as() const { return std::get_if<T>(&m_value); }
    template <typename T> bool is() const { return std::holds_alternative<T>(m_value); }

    // The case's name ("Authenticated"), for logs and test output.
    QString name() const;

private:
    Case m_value;
};
