#pragma once

#include "JsonDecoder.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

// The VPN password of one account as the back end sends it: RSA cipher
// text, base64-encoded, under "password". A secret: no debug output.
struct PasswordResponseModel {
    QString secret;

    static QStringList codingKeys();
    static PasswordResponseModel decode(JsonDecoder& decoder);
    QJsonObject encode() const;
};
