#pragma once

#include <QJsonObject>
#include <QString>

class JsonDecoder;

// An error of the SDK: a domain, a code (see KeelErrorCode) and a text.
struct KeelError {
    QString domain;
    int code = 0;
    QString description;

    // An error of the SDK's own domain ("KeelSDK").
    static KeelError make(int code, QString description);
    static QString sdkDomain();

    // Keys "domain", "code", "description".
    static KeelError decode(JsonDecoder& decoder);
    QJsonObject encode() const;

    bool operator==(const KeelError&) const = default;
};
