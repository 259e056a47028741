#pragma once

#include "ApiResult.h"
#include "DataResponse.h"
#include "Host.h"
#include "ReplyDecoder.h"

#include <functional>
#include <optional>

// The typed end of one back-end call, seen by the untyped pipeline: it turns
// each attempt's response into the caller's result and, once the pipeline
// is done with the call, hands the last result to the caller's completion.
class ResponseHandler {
public:
    virtual ~ResponseHandler() = default;

    // Decodes the response and keeps the result; true when it is a failure.
    virtual bool resolve(const DataResponse& response, const ReplyDecoder& decoder, Host host) = 0;
    // Calls the caller's completion with the kept result. Only the first
    // call does anything.
    virtual void complete() = 0;
};

template <typename T> class TypedResponseHandler : public ResponseHandler {
public:
    using Completion = std::function<void(const ApiResult<T>&)>;

    explicit TypedResponseHandler(Completion completion) : m_completion(std::move(completion)) {}

    bool resolve(const DataResponse& response, const ReplyDecoder& decoder, Host host) override {
        m_result.emplace(decoder.result<T>(response, host));
        return !m_result->isSuccess();
    }

    void complete() override {
        if (!m_completion || !m_result)
            return;
        const Completion completion = std::exchange(m_completion, nullptr);
        completion(*m_result);
    }

private:
    Completion m_completion;
    std::optional<ApiResult<T>> m_result;
};
