#pragma once

#include "JsonDecoder.h"

#include <QString>
#include <QStringList>

#include <optional>

// The reply of the migration to e-mail sign-in. Nothing reads "migrated":
// a reply that decodes is a success.
struct MigrateToEmailResponseModel {
    std::optional<QString> migrated;

    static QStringList codingKeys();
    static MigrateToEmailResponseModel decode(JsonDecoder& decoder);
};
