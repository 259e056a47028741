#include "KeelError.h"

#include <JsonDecoder.h>

#include <limits>

KeelError KeelError::make(int code, QString description) {
    return KeelError{sdkDomain(), code, std::move(description)};
}

QString KeelError::sdkDomain() {
    return QStringLiteral("KeelSDK");
}

KeelError KeelError::decode(JsonDecoder& decoder) {
    KeelError error;
    error.domain = decoder.string(QStringLiteral("domain"));
    const qint64 code = decoder.integer(QStringLiteral("code"));
    error.description = decoder.optionalString(QStringLiteral("description")).value_or(QString{});
    if (code < std::numeric_limits<int>::min() || code > std::numeric_limits<int>::max()) {
        decoder.fail(QStringLiteral("code"), QStringLiteral("out of range"));
    } else {
        error.code = static_cast<int>(code);
    }
    return error;
}

QJsonObject KeelError::encode() const {
    return QJsonObject{
        {QStringLiteral("domain"), domain},
        {QStringLiteral("code"), code},
        {QStringLiteral("description"), description},
    };
}
