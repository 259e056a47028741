#include "CheckUpdateVersionModel.h"

CheckUpdateVersionModel CheckUpdateVersionModel::decode(JsonDecoder& decoder) {
    CheckUpdateVersionModel reply;
    reply.device = decoder.string(QStringLiteral("device"));
    reply.version = decoder.string(QStringLiteral("version"));
    reply.release_note_url = decoder.string(QStringLiteral("release_note_url"));
    return reply;
}

QJsonObject CheckUpdateVersionModel::encode() const {
    return QJsonObject{{QStringLiteral("device"), device},
                       {QStringLiteral("version"), version},
                       {QStringLiteral("release_note_url"), release_note_url}};
}
