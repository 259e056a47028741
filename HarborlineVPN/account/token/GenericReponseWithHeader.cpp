#include "GenericReponseWithHeader.h"

GenericReponseWithHeader GenericReponseWithHeader::decode(JsonDecoder& decoder) {
    GenericReponseWithHeader response;
    response.header = decoder.record<ResponseMessage>(QStringLiteral("header"));
    response.body = decoder.optionalString(QStringLiteral("body"));
    return response;
}

QJsonObject GenericReponseWithHeader::encode() const {
    QJsonObject json{{QStringLiteral("header"), header.encode()}};
    if (body)
        json.insert(QStringLiteral("body"), *body);
    return json;
}
