#include "AccessTokenScope.h"

namespace {

constexpr AccessTokenScope::Case allCases[] = {AccessTokenScope::User, AccessTokenScope::Authorization,
                                               AccessTokenScope::Device, AccessTokenScope::FAUser,
                                               AccessTokenScope::None};

} // namespace

QString AccessTokenScope::rawValue() const {
    switch (m_case) {
    case User:
        return QStringLiteral("dialer-api/user");
    case Authorization:
        return QStringLiteral("dialer-api/authorization");
    case Device:
        return QStringLiteral("dialer-api/device");
    case FAUser:
        return QStringLiteral("user");
    case None:
        return QString();
    }
    return QString();
}

std::optional<AccessTokenScope> AccessTokenScope::fromRawValue(const QString& text) {
    for (const Case value : allCases) {
        if (AccessTokenScope(value).rawValue() == text)
            return AccessTokenScope(value);
    }
    return std::nullopt;
}
