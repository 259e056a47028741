#pragma once

#include <QString>

#include <optional>

// Types of the password sign-in model. `LoginModel` derives from this, so
// callers write `LoginModel::Method`.
struct LoginModelTypes {
    // How an account signs in, decoded from its text.
    enum class Method { Username, Email };

    // "username" or "email".
    static QString rawValue(Method method);
    // The method whose text equals `text` exactly ("Email" is none).
    static std::optional<Method> methodFromRawValue(const QString& text);
};
