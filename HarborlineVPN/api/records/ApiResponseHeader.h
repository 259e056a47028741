#pragma once

#include "JsonDecoder.h"

#include <QString>

// The "header" of the dialler gateway's reply envelope. Both fields are
// required, the message also when the code is 200.
struct ApiResponseHeader {
    qint64 responseCode = 0;
    QString message;

    static ApiResponseHeader decode(JsonDecoder& decoder);

    bool operator==(const ApiResponseHeader&) const = default;
};
