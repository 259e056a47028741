#include "RequestError.h"

RequestError RequestError::decode(JsonDecoder& decoder) {
    RequestError error;
    error.domain = decoder.string(QStringLiteral("domain"));
    error.code = decoder.integer(QStringLiteral("code"));
    error.localizedDescription = decoder.string(QStringLiteral("localizedDescription"));
    return error;
}

QJsonObject RequestError::encode() const {
    return QJsonObject{{QStringLiteral("domain"), domain},
                       {QStringLiteral("code"), code},
                       {QStringLiteral("localizedDescription"), localizedDescription}};
}

const RequestError& RequestError::innermost() const {
    const RequestError* error = this;
    while (error->underlying)
        error = error->underlying.get();
    return *error;
}

bool RequestError::operator==(const RequestError& other) const {
    if (domain != other.domain || code != other.code || localizedDescription != other.localizedDescription)
        return false;
    if (!underlying || !other.underlying)
        return !underlying && !other.underlying;
    return *underlying == *other.underlying;
}
