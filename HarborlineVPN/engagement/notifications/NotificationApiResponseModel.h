#pragma once

#include <JsonDecoder.h>

#include <QJsonObject>
#include <QStringList>

// The reply to marking a notification read or deleting it: "emptyBody"
// (required) inside the reply envelope.
struct NotificationApiResponseModel {
    bool emptyBody = false;

    static QStringList codingKeys();
    static NotificationApiResponseModel decode(JsonDecoder& decoder);
    QJsonObject encode() const;
};
