#pragma once

#include "JsonDecoder.h"

#include <QJsonObject>
#include <QString>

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

    static CheckUpdateVersionModel decode(JsonDecoder& decoder);
    QJsonObject encode() const;

    bool operator==(const CheckUpdateVersionModel&) const = default;
};
