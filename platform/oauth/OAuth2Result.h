#pragma once

#include "OAuth2Error.h"

#include <utility>
#include <variant>

// The outcome of a grant operation: a value or an OAuth2Error.
template <typename T> class OAuth2Result {
public:
    static OAuth2Result success(T value) { return OAuth2Result(std::in_place_index<0>, std::move(value)); }
    static OAuth2Result failure(OAuth2Error error) {
        return OAuth2Result(std::in_place_index<1>, std::move(error));
    }

    bool isSuccess() const { return m_value.index() == 0; }
    // Only on success.
    const T& value() const { return std::get<0>(m_value); }
    // Only on failure.
    const OAuth2Error& error() const { return std::get<1>(m_value); }

private:
    template <std::size_t I, typename V>
    OAuth2Result(std::in_place_index_t<I> index, V&& value) : m_value(index, std::forward<V>(value)) {}

    std::variant<T, OAuth2Error> m_value;
};
