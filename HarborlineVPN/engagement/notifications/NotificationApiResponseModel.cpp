#include "NotificationApiResponseModel.h"

QStringList NotificationApiResponseModel::codingKeys() {
    return {QStringLiteral("emptyBody")};
}

NotificationApiResponseModel NotificationApiResponseModel::decode(JsonDecoder& decoder) {
    return NotificationApiResponseModel{decoder.boolean(QStringLiteral("emptyBody"))};
}

QJsonObject NotificationApiResponseModel::encode() const {
    return QJsonObject{{QStringLiteral("emptyBody"), emptyBody}};
}
