#pragma once

#include "ApiLogging.h"
#include "ApiResponse.h"
#include "ApiResult.h"
#include "DataResponse.h"
#include "EmptyObjectRepresentable.h"
#include "FailureReporter.h"
#include "Host.h"
#include "JsonDecoder.h"
#include "LogRedaction.h"
#include "NetworkErrors.h"

#include <QJsonObject>

#include <optional>

// Turns a finished response into the caller's result.
//
// A failed transfer is not decoded: the caller gets its error (a reply with
// status 400 is read all the same, for the message the back end put in it).
// Otherwise the reply is logged (shape only, see LogRedaction) and decoded
// with the endpoint's envelope: ApiResponse for the dialler gateway, the bare
// record for every other host kind. Strict decoding: a missing, null or
// mistyped required field fails the whole reply; empty reply data takes the
// decode-failure road.
//
// An envelope whose "response_code" is not 200 gives an error with that
// code and the header's message; a 200 envelope without a usable body the
// -1 error. A 400 reply is never a success: when its envelope carries no
// error of its own, the caller gets the status failure.
class ReplyDecoder {
public:
    explicit ReplyDecoder(FailureReporter reporter) : m_reporter(std::move(reporter)) {}

    template <typename T> ApiResult<T> result(const DataResponse& response, Host host) const;

    // The log line of a reply: "Response of Optional(\"login\"): " and the
    // body's shape, where "login" is the next-to-last path component of the
    // request URL ("nil" without a URL).
    static QString replyLine(const DataResponse& response);

private:
    // The reply as a JSON object, or the decoding error.
    static std::optional<QJsonObject> parseObject(const QByteArray& data, RequestError* error);

    template <typename T>
    ApiResult<T> decodeFailure(const RequestError& error, const DataResponse& response) const {
        return ApiResult<T>::failure(m_reporter.report(error, LogRedaction::withoutQuery(response.url)));
    }

    FailureReporter m_reporter;
};

template <typename T> ApiResult<T> ReplyDecoder::result(const DataResponse& response, Host host) const {
    const bool badRequest = response.statusCode == 400;
    if (response.error && !badRequest)
        return ApiResult<T>::failure(m_reporter.report(response));

    qCDebug(lcApi).noquote() << replyLine(response);

    RequestError parseError;
    const std::optional<QJsonObject> object = parseObject(response.data, &parseError);
    if (!object)
        return decodeFailure<T>(parseError, response);

    QString why;
    if (host == Host::DialerGateway) {
        if constexpr (EmptyObjectRepresentable<T>) {
            const std::optional<ApiResponse<T>> envelope =
                JsonDecoder::decodeValue<ApiResponse<T>>(*object, &why);
            if (!envelope)
                return decodeFailure<T>(NetworkErrors::decodingError(NetworkErrors::RecordMismatch, why),
                                        response);
            if (envelope->header.responseCode != 200) {
                return ApiResult<T>::failure(RequestError{QString::fromLatin1(RequestError::ClientDomain),
                                                          envelope->header.responseCode,
                                                          envelope->header.message,
                                                          {}});
            }
            if (badRequest)
                return ApiResult<T>::failure(m_reporter.report(response));
            if (!envelope->body)
                return decodeFailure<T>(NetworkErrors::missingBodyError(), response);
            return ApiResult<T>::success(*envelope->body);
        } else {
            return decodeFailure<T>(
                NetworkErrors::decodingError(NetworkErrors::RecordMismatch,
                                             QStringLiteral("the record has no envelope form")),
                response);
        }
    }

    // A bare reply type's 400 answer that carries the back end's error
    // header reaches the caller as that error (the sign-in codes: 1046 on
    // the VPN password, ...).
    if (badRequest) {
        if (const std::optional<ApiResponseHeader> header =
                JsonDecoder::decodeValue<ApiResponseHeader>(object->value(QStringLiteral("header")))) {
            return ApiResult<T>::failure(RequestError{
                QString::fromLatin1(RequestError::ClientDomain), header->responseCode, header->message, {}});
        }
    }
    std::optional<T> record = JsonDecoder::decodeValue<T>(*object, &why);
    if (!record)
        return decodeFailure<T>(NetworkErrors::decodingError(NetworkErrors::RecordMismatch, why), response);
    if (badRequest)
        return ApiResult<T>::failure(m_reporter.report(response));
    return ApiResult<T>::success(std::move(*record));
}
