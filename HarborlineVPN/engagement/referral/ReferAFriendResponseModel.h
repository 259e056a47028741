#pragma once

#include "JsonDecoder.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

// The reply to the referral-link request: the user's personal link under
// "referral_link" (required).
struct ReferAFriendResponseModel {
    QString url;

    static QStringList codingKeys();
    static ReferAFriendResponseModel decode(JsonDecoder& decoder);
    QJsonObject encode() const;
};
