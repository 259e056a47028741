#include "CheckUpdateVersionModel.h"

CheckUpdateVersionModel CheckUpdateVersionModel::decode(JsonDecoder& decoder) {
    CheckUpdateVersionModel reply;
    reply.device = decoder.string(QStringLiteral("device"));
    reply.version = decoder.string(QStringLiteral("version"));
    reply.release_note_url = decoder.string(QStringLiteral("release_note_url"));
    reply.forcedTillVersion = decoder.optionalString(QStringLiteral("forced_till_version"));
    return reply;
}

QJsonObject CheckUpdateVersionModel::encode() const {
    QJsonObject object{{QStringLiteral("device"), device},
                       {QStringLiteral("version"), version},
                       {QStringLiteral("release_note_url"), release_note_url}};
    if (forcedTillVersion)
        object.insert(QStringLiteral("forced_till_version"), *forcedTillVersion);
    return object;
}
