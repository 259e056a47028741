#include "SupportAPIResponseModel.h"

QStringList SupportAPIResponseModel::codingKeys() {
    return {QStringLiteral("result"), QStringLiteral("id"), QStringLiteral("tid"), QStringLiteral("c")};
}

SupportAPIResponseModel SupportAPIResponseModel::decode(JsonDecoder& decoder) {
    SupportAPIResponseModel model;
    model.result = decoder.optionalString(QStringLiteral("result"));
    model.id = decoder.optionalInteger(QStringLiteral("id"));
    model.tid = decoder.optionalString(QStringLiteral("tid"));
    model.c = decoder.optionalString(QStringLiteral("c"));
    return model;
}

QJsonObject SupportAPIResponseModel::encode() const {
    QJsonObject json;
    if (result)
        json.insert(QStringLiteral("result"), *result);
    if (id)
        json.insert(QStringLiteral("id"), *id);
    if (tid)
        json.insert(QStringLiteral("tid"), *tid);
    if (c)
        json.insert(QStringLiteral("c"), *c);
    return json;
}
