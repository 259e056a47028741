#include "MigrateToEmailResponseModel.h"

QStringList MigrateToEmailResponseModel::codingKeys() {
    return {QStringLiteral("migrated")};
}

MigrateToEmailResponseModel MigrateToEmailResponseModel::decode(JsonDecoder& decoder) {
    return MigrateToEmailResponseModel{decoder.optionalString(QStringLiteral("migrated"))};
}
