#include "ApiResponseHeader.h"

ApiResponseHeader ApiResponseHeader::decode(JsonDecoder& decoder) {
    ApiResponseHeader header;
    header.responseCode = decoder.integer(QStringLiteral("response_code"));
    header.message = decoder.string(QStringLiteral("message"));
    return header;
}
