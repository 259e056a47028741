#include "MigrateTokenResponseModel.h"

QStringList MigrateTokenResponseModel::codingKeys() {
    return {QStringLiteral("token"), QStringLiteral("refreshToken")};
}

MigrateTokenResponseModel MigrateTokenResponseModel::decode(JsonDecoder& decoder) {
    MigrateTokenResponseModel model;
    model.token = decoder.string(QStringLiteral("token"));
    model.refreshToken = decoder.string(QStringLiteral("refreshToken"));
    return model;
}
