#pragma once

#include "JsonDecoder.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

// The reply to a support-ticket submission. Every field is optional; `tid`
// is the ticket number shown to the user.
struct SupportAPIResponseModel {
    std::optional<QString> result;
    std::optional<qint64> id;
    std::optional<QString> tid;
    std::optional<QString> c;

    static QStringList codingKeys();
    static SupportAPIResponseModel decode(JsonDecoder& decoder);
    QJsonObject encode() const;

    bool operator==(const SupportAPIResponseModel&) const = default;
};
