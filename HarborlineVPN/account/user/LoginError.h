#pragma once

#include "LoginModelTypes.h"
#include "RequestError.h"

#include <QString>

#include <variant>

// The error of the sign-in roads. It carries no texts of its own: each
// consumer decides what the user sees for a case.
class LoginError {
public:
    // The account has not moved to e-mail sign-in yet.
    struct NotMigrated {
        QString providedUsername;
        QString username;
        QString uuid;
        LoginModelTypes::Method method = LoginModelTypes::Method::Username;
        bool operator==(const NotMigrated&) const = default;
    };
    // The VPN-password request failed; its error is kept whole, so consumers
    // can tell its code apart (1046: the account signs in with a user name).
    struct UnableToFetchPassword {
        RequestError error;
        bool operator==(const UnableToFetchPassword&) const = default;
    };
    // The fetched password did not decrypt; the failure's description.
    struct UnableToDecryptPassword {
        QString description;
        bool operator==(const UnableToDecryptPassword&) const = default;
    };
    struct ApiError {
        QString message;
        bool operator==(const ApiError&) const = default;
    };
    struct MultipleUsernames {
        bool operator==(const MultipleUsernames&) const = default;
    };
    struct NoUsername {
        bool operator==(const NoUsername&) const = default;
    };
    struct InvalidCredentials {
        bool operator==(const InvalidCredentials&) const = default;
    };

    using Case = std::variant<NotMigrated, UnableToFetchPassword, UnableToDecryptPassword, ApiError,
                              MultipleUsernames, NoUsername, InvalidCredentials>;

    LoginError(Case value) : m_value(std::move(value)) {}

    const Case& value() const { return m_value; }

    // The payload when the error is of case T, else nullptr.
    template <typename T> const T* as() const { return std::get_if<T>(&m_value); }

    bool operator==(const LoginError&) const = default;

private:
    Case m_value;
};
