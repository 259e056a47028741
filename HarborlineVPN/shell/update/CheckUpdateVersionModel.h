#pragma once

#include "JsonDecoder.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>


// The reply of the latest-version check ("/app/latest/version/mac", inside
// {"body": ...}): the device, the newest version and its release notes, all
// three required.
struct CheckUpdateVersionModel {
    QString device;
    QString version;
    QString release_note_url;

    static QStringList codingKeys() {
        return {QStringLiteral("device"), QStringLiteral("version"), QStringLiteral("release_note_url")};
    }
    static CheckUpdateVersionModel decode(JsonDecoder& decoder);
    QJsonObject encode() const;

    bool operator==(const CheckUpdateVersionModel&) const = default;
};
