#pragma once

#include "JsonDecoder.h"

#include <QString>
#include <QStringList>

// The reply of the token import ("/user/importtoken"): the access and
// refresh token of the OAuth sign-in. Both keys are required. Secrets: no
// debug output.
struct MigrateTokenResponseModel {
    QString token;
    QString refreshToken;

    static QStringList codingKeys();
    static MigrateTokenResponseModel decode(JsonDecoder& decoder);
};
