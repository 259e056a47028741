#pragma once

#include <QString>

#include <optional>

// The scope of the access token that authorises a request. A renewed access
// token is also kept in the keychain item "<release code>_API_<raw value>".
class AccessTokenScope {
public:
    enum Case { User, Authorization, Device, FAUser, None };

    constexpr AccessTokenScope(Case value) : m_case(value) {}

    constexpr Case value() const { return m_case; }
    // "dialer-api/user", "dialer-api/authorization", "dialer-api/device",
    // "user" and "" (None).
    QString rawValue() const;
    // The scope whose raw value is exactly `text`.
    static std::optional<AccessTokenScope> fromRawValue(const QString& text);

    constexpr bool operator==(const AccessTokenScope&) const = default;

private:
    Case m_case;
};
