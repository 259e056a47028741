#pragma once

#include "RequestError.h"

#include <QByteArray>
#include <QUrl>

#include <optional>

// One finished HTTP exchange as the pipeline sees it: what was sent, what
// came back and whether the transfer counts as failed.
struct DataResponse {
    QUrl url;                      // the URL as sent
    QByteArray method;             // "GET", "POST"
    QByteArray requestBody;        // the body as sent, empty for none
    std::optional<int> statusCode; // the HTTP status; none when no response arrived
    QByteArray data;               // the reply body, empty for none
    // Why the transfer failed: a transport error, or a status outside
    // 200-299 when the status is validated. None for a good transfer.
    std::optional<RequestError> error;
    // Milliseconds from the start of the request to its end; none when the
    // request never went out.
    std::optional<double> durationMs;
};
