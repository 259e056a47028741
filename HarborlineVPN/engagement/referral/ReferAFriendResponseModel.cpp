#include "ReferAFriendResponseModel.h"

QStringList ReferAFriendResponseModel::codingKeys() {
    return {QStringLiteral("referral_link")};
}

ReferAFriendResponseModel ReferAFriendResponseModel::decode(JsonDecoder& decoder) {
    return ReferAFriendResponseModel{decoder.string(QStringLiteral("referral_link"))};
}

QJsonObject ReferAFriendResponseModel::encode() const {
    return QJsonObject{{QStringLiteral("referral_link"), url}};
}
