#include "UpdateAvailable.h"

UpdateAvailable UpdateAvailable::decode(JsonDecoder& decoder) {
    UpdateAvailable update;
    update.availableVersion = decoder.string(QStringLiteral("availableVersion"));
    update.forcedTillVersion = decoder.string(QStringLiteral("forcedTillVersion"));
    update.releaseNoteURL = decoder.string(QStringLiteral("releaseNoteURL"));
    return update;
}

QJsonObject UpdateAvailable::encode() const {
    return QJsonObject{{QStringLiteral("availableVersion"), availableVersion},
                       {QStringLiteral("forcedTillVersion"), forcedTillVersion},
                       {QStringLiteral("releaseNoteURL"), releaseNoteURL}};
}
