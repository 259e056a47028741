#pragma once

#include "RequestError.h"

#include <optional>

// What the token interceptor decides for a failed request. It never sends a
// request again: the request ends with its own error, or with the error
// given here.
struct RetryResult {
    enum class Decision { DoNotRetry, DoNotRetryWithError };

    Decision decision = Decision::DoNotRetry;
    std::optional<RequestError> error;

    static RetryResult doNotRetry() { return {}; }
    static RetryResult doNotRetryWithError(RequestError error) {
        return {Decision::DoNotRetryWithError, std::move(error)};
    }
};
