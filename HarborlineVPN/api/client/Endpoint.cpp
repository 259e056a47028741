#include "Endpoint.h"

#include <QHash>

#include <array>

namespace {

struct Row {
    Endpoint::Case value;
    const char* name;
    const char* path;
    Host host;
    AccessTokenScope::Case scope;
};

using S = AccessTokenScope;
constexpr Host Gateway = Host::DialerGateway;
constexpr Host Auth = Host::FusionAuth;

// In declaration order: the row of a case is at its index.
constexpr std::array<Row, 35> table{{
    {Endpoint::Login, "Login", "/user/login/v3", Gateway, S::Authorization},
    {Endpoint::Password, "Password", "/vpn/account/password", Auth, S::Authorization},
    {Endpoint::Profile, "Profile", "/user/profile/v3", Gateway, S::User},
    {Endpoint::SubmitTicket, "SubmitTicket", "/ticket/create", Gateway, S::None},
    {Endpoint::CheckSurvey, "CheckSurvey", "/deviceapi/getAppContent/v3", Gateway, S::Device},
    {Endpoint::EmailSignUp, "EmailSignUp", "/user/signup/v3", Gateway, S::Authorization},
    {Endpoint::VerifyEmail, "VerifyEmail", "/user/verifyemail/v3", Gateway, S::Authorization},
    {Endpoint::RegisterPushToken, "RegisterPushToken", "/push/register/v3", Gateway, S::User},
    {Endpoint::PushToken, "PushToken", "/user/device/token", Gateway, S::User},
    {Endpoint::CheckDedicatedIPStatus, "CheckDedicatedIPStatus", "/status/dedicated/ip", Auth, S::User},
    {Endpoint::KillDedicatedIPSession, "KillDedicatedIPSession", "/kill/session/dedicated/ip", Gateway,
     S::User},
    {Endpoint::CheckUpdateMac, "CheckUpdateMac", "/app/latest/version/mac", Auth, S::Device},
    {Endpoint::CheckUpdateiOS, "CheckUpdateiOS", "/app/latest/version/ios", Auth, S::Device},
    {Endpoint::UpdateClientEmail, "UpdateClientEmail", "/user/updateemail/v3", Gateway, S::User},
    {Endpoint::GetPublicIpAddress, "GetPublicIpAddress", "/user/ipaddress/v3", Gateway, S::User},
    {Endpoint::DedicatedIp, "DedicatedIp", "/user/dedicatedipdetail/v3", Gateway, S::User},
    {Endpoint::KillDedicatedSession, "KillDedicatedSession", "/user/killsession/v3", Gateway, S::User},
    {Endpoint::DesiredOutcome, "DesiredOutcome", "/user/setdesiredoutcome/v3", Gateway, S::User},
    {Endpoint::ReferAFriend, "ReferAFriend", "/refer-a-friend/customer_id", Gateway, S::User},
    {Endpoint::PortForwarding, "PortForwarding", "/user/portforwarding/v3", Gateway, S::User},
    {Endpoint::FirebaseToken, "FirebaseToken", "/user/firestoretoken/v3", Gateway, S::Authorization},
    {Endpoint::AccountStatus, "AccountStatus", "/user/accountstatus/v3", Gateway, S::Authorization},
    {Endpoint::OtherDevices, "OtherDevices", "/device/setupotherdevices/v3", Gateway, S::Device},
    {Endpoint::ReadNotification, "ReadNotification", "/notification/markread/v3", Gateway, S::User},
    {Endpoint::DeleteNotification, "DeleteNotification", "/notification/delete/v3", Gateway, S::User},
    {Endpoint::MigrateToEmail, "MigrateToEmail", "/user/migrateemail/v3", Gateway, S::Authorization},
    {Endpoint::MigrateToken, "MigrateToken", "/user/importtoken", Gateway, S::Authorization},
    {Endpoint::DownloadUpdateQA, "DownloadUpdateQA", "/mac-2.0/packages/QA/HarborlineVPN.pkg", Host::S3,
     S::None},
    {Endpoint::DownloadUpdateAlpha, "DownloadUpdateAlpha", "/mac-2.0/packages/Alpha/HarborlineVPN.pkg",
     Host::S3, S::None},
    {Endpoint::DownloadUpdateBeta, "DownloadUpdateBeta", "/mac-2.0/packages/Beta/HarborlineVPN.pkg", Host::S3,
     S::None},
    {Endpoint::DownloadUpdate, "DownloadUpdate", "/linux/harborlinevpn.deb", Host::S3, S::None},
    {Endpoint::UserInfo, "UserInfo", "/oauth2/userinfo", Auth, S::FAUser},
    {Endpoint::UserInfo1, "UserInfo1", "/user/profile", Auth, S::None},
    {Endpoint::authToken, "authToken", "/auth/token", Gateway, S::None},
    {Endpoint::DownloadRemoteConfig, "DownloadRemoteConfig", "/mac-2.0/assets/v1/remoteconfig",
     Host::RemoteConfiguration, S::None},
}};

constexpr bool tableIsInDeclarationOrder() {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (static_cast<std::size_t>(table[i].value) != i)
            return false;
    }
    return true;
}
static_assert(tableIsInDeclarationOrder(), "the endpoint table must list the cases in declaration order");

const Row& rowOf(Endpoint::Case value) {
    return table[static_cast<std::size_t>(value)];
}

} // namespace

QString Endpoint::rawValue() const {
    return QString::fromLatin1(rowOf(m_case).path);
}

QString Endpoint::caseName() const {
    return QString::fromLatin1(rowOf(m_case).name);
}

Host Endpoint::host() const {
    return rowOf(m_case).host;
}

AccessTokenScope Endpoint::scope() const {
    return rowOf(m_case).scope;
}

bool Endpoint::takesDeviceParameters() const {
    const Host kind = host();
    return kind == Host::DialerGateway || kind == Host::FusionAuth;
}

std::optional<Endpoint> Endpoint::fromRawValue(const QString& path) {
    for (const Row& row : table) {
        if (path == QLatin1String(row.path))
            return Endpoint(row.value);
    }
    return std::nullopt;
}

const QList<Endpoint>& Endpoint::allCases() {
    static const QList<Endpoint> cases = [] {
        QList<Endpoint> list;
        for (const Row& row : table)
            list.append(Endpoint(row.value));
        return list;
    }();
    return cases;
}

size_t qHash(Endpoint endpoint, size_t seed) {
    return qHash(endpoint.rawValue(), seed);
}

QDebug operator<<(QDebug debug, Endpoint endpoint) {
    QDebugStateSaver saver(debug);
    debug.noquote() << endpoint.caseName();
    return debug;
}
