#pragma once

#include "RequestError.h"

#include <QNetworkReply>
#include <QString>

// The errors the client makes, and the texts the user sees for them.
//
// Transport failures carry the codes that desktop HTTP stacks use for them
// (-1001 timed out, -1009 offline, ...), so that every caller can tell them
// apart the same way; a status outside 200-299 carries the status as code.
class NetworkErrors {
public:
    static constexpr const char* TransportDomain = "hv.network";
    static constexpr const char* HttpDomain = "hv.http";
    static constexpr const char* DecodingDomain = "hv.json";

    static constexpr int TimedOut = -1001;
    static constexpr int Cancelled = -999;
    static constexpr int NotConnectedToInternet = -1009;
    // Decoding failures: the data is not JSON, or not the expected record.
    static constexpr int DataCorrupted = 4864;
    static constexpr int RecordMismatch = 4865;

    // "The Internet connection appears to be offline. (-1009)" and so on:
    // the opening chosen by the code, the code, ")".
    static QString userMessage(qint64 code);

    // The error the caller gets for `error`: domain "HarborlineVPNError", the
    // same code, the user text for it, and `error` underneath.
    static RequestError wrap(const RequestError& error);

    // A transport failure of Qt's network layer (`timedOut`: the client's
    // own time limit aborted it).
    static RequestError transportError(QNetworkReply::NetworkError error, bool timedOut);
    static RequestError statusError(int status);
    static RequestError decodingError(int code, const QString& detail);
    // A 200 envelope without a usable body.
    static RequestError missingBodyError();
    // A download that wrote no file.
    static RequestError unknownDownloadError();
};
