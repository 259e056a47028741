#pragma once

#include "RequestError.h"

#include <utility>
#include <variant>

// The outcome of a back-end call: the caller's record or an error.
template <typename T> class ApiResult {
public:
    static ApiResult success(T value) { return ApiResult(std::in_place_index<0>, std::move(value)); }
    static ApiResult failure(RequestError error) {
        return ApiResult(std::in_place_index<1>, std::move(error));
    }

    bool isSuccess() const { return m_value.index() == 0; }
    // Only on success.
    const T& value() const { return std::get<0>(m_value); }
    // Only on failure.
    const RequestError& error() const { return std::get<1>(m_value); }

private:
    template <std::size_t I, typename V>
    ApiResult(std::in_place_index_t<I> index, V&& value) : m_value(index, std::forward<V>(value)) {}

    std::variant<T, RequestError> m_value;
};
