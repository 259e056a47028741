#pragma once

#include "AccessTokenScope.h"
#include "Host.h"

#include <QDebug>
#include <QList>
#include <QString>

#include <optional>

// One operation of the service's back end. The case fixes everything about a
// request that does not depend on the caller: the path (the raw value), the
// host kind (which also picks the URL host and the reply envelope), the
// scope of the token that authorises it, and whether the device parameters
// travel with it.
class Endpoint {
public:
    enum Case {
        Login,
        Password,
        Profile,
        SubmitTicket,
        CheckSurvey,
        EmailSignUp,
        VerifyEmail,
        RegisterPushToken,
        PushToken,
        CheckDedicatedIPStatus,
        KillDedicatedIPSession,
        CheckUpdateMac,
        CheckUpdateiOS,
        UpdateClientEmail,
        GetPublicIpAddress,
        DedicatedIp,
        KillDedicatedSession,
        DesiredOutcome,
        ReferAFriend,
        PortForwarding,
        FirebaseToken,
        AccountStatus,
        OtherDevices,
        ReadNotification,
        DeleteNotification,
        MigrateToEmail,
        MigrateToken,
        DownloadUpdateQA,
        DownloadUpdateAlpha,
        DownloadUpdateBeta,
        DownloadUpdate,
        UserInfo,
        UserInfo1,
        authToken,
        DownloadRemoteConfig,
    };

    constexpr Endpoint(Case value) : m_case(value) {}

    constexpr Case value() const { return m_case; }
    // The path, beginning with "/" (for example "/user/login/v3").
    QString rawValue() const;
    // The case name (for example "Login"), which is how an endpoint prints.
    QString caseName() const;
    Host host() const;
    AccessTokenScope scope() const;
    // Whether the device parameters go with the request: for the endpoints
    // that the API host serves (DialerGateway and FusionAuth).
    bool takesDeviceParameters() const;

    // The endpoint whose path is exactly `path` (no "/HarborlineVPN" prefix).
    static std::optional<Endpoint> fromRawValue(const QString& path);
    // Every case, in declaration order.
    static const QList<Endpoint>& allCases();

    constexpr bool operator==(const Endpoint&) const = default;

private:
    Case m_case;
};

size_t qHash(Endpoint endpoint, size_t seed = 0);
QDebug operator<<(QDebug debug, Endpoint endpoint);
