#include "PasswordResponseModel.h"

QStringList PasswordResponseModel::codingKeys() {
    return {QStringLiteral("password")};
}

PasswordResponseModel PasswordResponseModel::decode(JsonDecoder& decoder) {
    return PasswordResponseModel{decoder.string(QStringLiteral("password"))};
}

QJsonObject PasswordResponseModel::encode() const {
    return QJsonObject{{QStringLiteral("password"), secret}};
}
