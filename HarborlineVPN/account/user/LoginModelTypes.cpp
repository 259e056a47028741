#include "LoginModelTypes.h"

QString LoginModelTypes::rawValue(Method method) {
    switch (method) {
    case Method::Username:
        return QStringLiteral("username");
    case Method::Email:
        return QStringLiteral("email");
    }
    return {};
}

std::optional<LoginModelTypes::Method> LoginModelTypes::methodFromRawValue(const QString& text) {
    for (Method method : {Method::Username, Method::Email}) {
        if (rawValue(method) == text)
            return method;
    }
    return std::nullopt;
}
