#pragma once

#include "ApiResponseHeader.h"
#include "EmptyObjectRepresentable.h"
#include "JsonDecoder.h"

#include <optional>

// The reply envelope of the dialler gateway:
//     {"header": {"response_code": 200, "message": "..."}, "body": {...}}
//
// The header is required. The body is read by these rules:
// - no "body" key: no body;
// - a "body" that is not an object (null included): the envelope fails;
// - a body object holding none of the record's coding keys: the body is the
//   record when it decodes, and no body when it does not;
// - a body object holding at least one of its keys: it must decode whole,
//   or the envelope fails.
template <EmptyObjectRepresentable T> struct ApiResponse {
    ApiResponseHeader header;
    std::optional<T> body;

    static ApiResponse decode(JsonDecoder& decoder) {
        ApiResponse response;
        response.header = decoder.record<ApiResponseHeader>(QStringLiteral("header"));
        response.body = decodeNestedIfPresent(decoder, QStringLiteral("body"));
        return response;
    }

private:
    static std::optional<T> decodeNestedIfPresent(JsonDecoder& decoder, const QString& key) {
        if (!decoder.ok() || !decoder.json().contains(key))
            return std::nullopt;
        const QJsonValue value = decoder.json().value(key);
        if (!value.isObject()) {
            decoder.fail(key, QStringLiteral("expected an object"));
            return std::nullopt;
        }
        if (holdsAnyCodingKey<T>(value.toObject()))
            return decoder.optionalRecord<T>(key);
        return JsonDecoder::decodeValue<T>(value);
    }
};
