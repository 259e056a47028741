#pragma once

#include "DataResponse.h"
#include "RequestError.h"

#include <QString>
#include <QVariantMap>

#include <functional>

// Turns failed transfers and undecodable replies into the errors callers
// get, and sends each to error reporting.
class FailureReporter {
public:
    // Receives each error with the extras that go with it.
    using Sink = std::function<void(const RequestError& error, const QVariantMap& extras)>;

    explicit FailureReporter(Sink sink);

    // A failed transfer: the innermost error of the response, wrapped for the
    // caller; reported with the request body's non-secret entries as extras.
    RequestError report(const DataResponse& response) const;

    // A reply that did not decode: the error wrapped for the caller; reported
    // with the request's URL (without its query) under "url".
    RequestError report(const RequestError& error, const QString& url) const;

private:
    Sink m_sink;
};
