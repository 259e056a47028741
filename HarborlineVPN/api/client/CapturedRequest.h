#pragma once

#include "Endpoint.h"
#include "ResponseHandler.h"

#include <QByteArray>
#include <QMap>
#include <QUrl>
#include <QVariantMap>

#include <memory>
#include <optional>

// What one call keeps from its send step until its response step has run;
// a resend to another domain reuses it with a new URL.
struct CapturedRequest {
    Endpoint endpoint = Endpoint::Login;
    QUrl url;
    QByteArray method;
    // The JSON body's parameters (POST); none for GET.
    std::optional<QVariantMap> bodyParameters;
    QMap<QString, QString> headers;
    std::shared_ptr<ResponseHandler> handler;
};
