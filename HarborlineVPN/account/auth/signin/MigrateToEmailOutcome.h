#pragma once

#include "SignInFailure.h"

#include <type_traits>
#include <variant>

// How the migration to e-mail sign-in ended.
class MigrateToEmailOutcome {
public:
    // Migrated, and the VPN password of the stored account fetched again
    // (the account is the active one now).
    struct PasswordRefetched {};
    // Migrated (or already so), but no stored account has the stored VPN user name.
    struct NoMatchingAccount {};
    struct Failed {
        SignInFailure error;
    };

    using Case = std::variant<PasswordRefetched, NoMatchingAccount, Failed>;

    // From any case: MigrateToEmailOutcome(MigrateToEmailOutcome::...{}).
    template <typename T>
    requires std::is_constructible_v<Case, T> MigrateToEmailOutcome(T value) : m_value(std::move(value)) {}

    const Case& value() const { return m_value; }
    template <typename T> const T* as() const { return std::get_if<T>(&m_value); }
    template <typename T> bool is() const { return std::holds_alternative<T>(m_value); }

private:
    Case m_value;
};
