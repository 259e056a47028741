#pragma once

#include "LoginError.h"

#include <QString>

#include <utility>
#include <variant>

// The outcome of a VPN-password fetch: the clear password or why there is
// none. The password is a secret: this type has no debug output.
class PasswordResult {
public:
    static PasswordResult success(QString password) {
        return PasswordResult(std::in_place_index<0>, std::move(password));
    }
    static PasswordResult failure(LoginError error) {
        return PasswordResult(std::in_place_index<1>, std::move(error));
    }

    bool isSuccess() const { return m_value.index() == 0; }
    // Only on success.
    const QString& password() const { return std::get<0>(m_value); }
    // Only on failure.
    const LoginError& error() const { return std::get<1>(m_value); }

private:
    template <std::size_t I, typename V>
    PasswordResult(std::in_place_index_t<I> index, V&& value) : m_value(index, std::forward<V>(value)) {}

    std::variant<QString, LoginError> m_value;
};
