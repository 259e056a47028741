#pragma once

#include "JsonDecoder.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

// The reply of the latest-version check ("/app/latest/version/mac", inside
// {"body": ...}): the device, the newest version and its release notes are
// required. "forced_till_version", optional, is the newest running version
// that must update; without it the offer is optional for every version.
struct CheckUpdateVersionModel {
    QString device;
    QString version;
    QString release_note_url;
    std::optional<QString> forcedTillVersion;

    static QStringList codingKeys() {
        return {QStringLiteral("device"), QStringLiteral("version"), QStringLiteral("release_note_url"),
                QStringLiteral("forced_till_version")};
    }
    static CheckUpdateVersionModel decode(JsonDecoder& decoder);
    QJsonObject encode() const;

    bool operator==(const CheckUpdateVersionModel&) const = default;
};
