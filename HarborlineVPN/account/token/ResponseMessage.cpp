#include "ResponseMessage.h"

ResponseMessage ResponseMessage::decode(JsonDecoder& decoder) {
    ResponseMessage message;
    message.code = decoder.integer(QStringLiteral("response_code"));
    message.message = decoder.string(QStringLiteral("message"));
    return message;
}

QJsonObject ResponseMessage::encode() const {
    return QJsonObject{{QStringLiteral("response_code"), code}, {QStringLiteral("message"), message}};
}
