#pragma once

#include "JsonDecoder.h"

#include <QJsonObject>
#include <QString>

#include <memory>

// The error a back-end request ends with: its domain ("HarborlineVPNError"
// for errors the client makes), numeric code and user-facing description,
// and, for errors that wrap another one, the error underneath (a transport
// failure, a decoding failure, ...). Its JSON form is how the last
// dedicated-IP request error is kept in the settings; the underlying error is
// not part of it.
struct RequestError {
    // The domain of the errors the back-end client makes.
    static constexpr const char* ClientDomain = "HarborlineVPNError";

    QString domain;
    qint64 code = 0;
    QString localizedDescription;
    std::shared_ptr<const RequestError> underlying;

    static RequestError decode(JsonDecoder& decoder);
    QJsonObject encode() const;

    // The innermost error of the chain (this one when it wraps nothing).
    const RequestError& innermost() const;

    bool operator==(const RequestError& other) const;
};
