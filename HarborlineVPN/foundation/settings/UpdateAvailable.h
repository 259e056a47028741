#pragma once

#include "JsonDecoder.h"

#include <QJsonObject>
#include <QString>

// The result of the last version check: the newest version offered, the
// version up to which updating is forced, and the release notes' address.
// JSON keys equal the field names; all three are required.
struct UpdateAvailable {
    QString availableVersion;
    QString forcedTillVersion;
    QString releaseNoteURL;

    static UpdateAvailable decode(JsonDecoder& decoder);
    QJsonObject encode() const;

    bool operator==(const UpdateAvailable&) const = default;
};
