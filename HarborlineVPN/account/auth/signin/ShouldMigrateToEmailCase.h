#pragma once

#include "SignInFailure.h"

#include <QString>

#include <type_traits>
#include <variant>

// A password fetch as the migration to e-mail sign-in sees it.
class ShouldMigrateToEmailCase {
public:
    // The fetch failed for another reason than the account's sign-in kind.
    struct MigrateToEmailError {
        SignInFailure error;
    };
    // The back end answered 1046: the account still signs in with a user name.
    struct ShouldMigrateToEmail {};
    // The password came: the account already signs in with e-mail.
    struct AlreadyMigratedToEmail {};

    using Case = std::variant<MigrateToEmailError, ShouldMigrateToEmail, AlreadyMigratedToEmail>;

    // From any case: ShouldMigrateToEmailCase(ShouldMigrateToEmailCase::...{}).
    template <typename T>
    requires std::is_constructible_v<Case, T> ShouldMigrateToEmailCase(T value) : m_value(std::move(value)) {}

    const Case& value() const { return m_value; }
    template <typename T> const T* as() const { return std::get_if<T>(&m_value); }
    template <typename T> bool is() const { return std::holds_alternative<T>(m_value); }

private:
    Case m_value;
};
