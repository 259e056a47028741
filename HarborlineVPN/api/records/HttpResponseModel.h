#pragma once

#include "EmptyObjectRepresentable.h"
#include "JsonDecoder.h"

#include <QJsonObject>
#include <QStringList>

// The one-field wrapper that several replies come in: {"body": {...}}. The
// body is required and must decode whole.
template <typename T> struct HttpResponseModel {
    T body;

    static QStringList codingKeys() { return {QStringLiteral("body")}; }

    static HttpResponseModel decode(JsonDecoder& decoder) {
        return HttpResponseModel{decoder.record<T>(QStringLiteral("body"))};
    }

    QJsonObject encode() const { return QJsonObject{{QStringLiteral("body"), body.encode()}}; }
};
