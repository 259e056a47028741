#include "Endpoint.h"
#include "AccessTokenScope.h"
#include "BackendHosts.h"
#include "NetworkErrors.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

using S = AccessTokenScope;

struct EndpointRow {
    Endpoint endpoint;
    const char* path;
    Host host;
    AccessTokenScope::Case scope;
};

// The table of the back end's operations, as the server knows them.
const EndpointRow rows[] = {
    {Endpoint::Login, "/user/login/v3", Host::DialerGateway, S::Authorization},
    {Endpoint::Password, "/vpn/account/password", Host::FusionAuth, S::Authorization},
    {Endpoint::Profile, "/user/profile/v3", Host::DialerGateway, S::User},
    {Endpoint::SubmitTicket, "/ticket/create", Host::DialerGateway, S::None},
    {Endpoint::CheckSurvey, "/deviceapi/getAppContent/v3", Host::DialerGateway, S::Device},
    {Endpoint::EmailSignUp, "/user/signup/v3", Host::DialerGateway, S::Authorization},
    {Endpoint::VerifyEmail, "/user/verifyemail/v3", Host::DialerGateway, S::Authorization},
    {Endpoint::RegisterPushToken, "/push/register/v3", Host::DialerGateway, S::User},
    {Endpoint::PushToken, "/user/device/token", Host::DialerGateway, S::User},
    {Endpoint::CheckDedicatedIPStatus, "/status/dedicated/ip", Host::FusionAuth, S::User},
    {Endpoint::KillDedicatedIPSession, "/kill/session/dedicated/ip", Host::DialerGateway, S::User},
    {Endpoint::CheckUpdateMac, "/app/latest/version/mac", Host::FusionAuth, S::Device},
    {Endpoint::CheckUpdateiOS, "/app/latest/version/ios", Host::FusionAuth, S::Device},
    {Endpoint::UpdateClientEmail, "/user/updateemail/v3", Host::DialerGateway, S::User},
    {Endpoint::GetPublicIpAddress, "/user/ipaddress/v3", Host::DialerGateway, S::User},
    {Endpoint::DedicatedIp, "/user/dedicatedipdetail/v3", Host::DialerGateway, S::User},
    {Endpoint::KillDedicatedSession, "/user/killsession/v3", Host::DialerGateway, S::User},
    {Endpoint::DesiredOutcome, "/user/setdesiredoutcome/v3", Host::DialerGateway, S::User},
    {Endpoint::ReferAFriend, "/refer-a-friend/customer_id", Host::DialerGateway, S::User},
    {Endpoint::PortForwarding, "/user/portforwarding/v3", Host::DialerGateway, S::User},
    {Endpoint::FirebaseToken, "/user/firestoretoken/v3", Host::DialerGateway, S::Authorization},
    {Endpoint::AccountStatus, "/user/accountstatus/v3", Host::DialerGateway, S::Authorization},
    {Endpoint::OtherDevices, "/device/setupotherdevices/v3", Host::DialerGateway, S::Device},
    {Endpoint::ReadNotification, "/notification/markread/v3", Host::DialerGateway, S::User},
    {Endpoint::DeleteNotification, "/notification/delete/v3", Host::DialerGateway, S::User},
    {Endpoint::MigrateToEmail, "/user/migrateemail/v3", Host::DialerGateway, S::Authorization},
    {Endpoint::MigrateToken, "/user/importtoken", Host::DialerGateway, S::Authorization},
    {Endpoint::DownloadUpdateQA, "/mac-2.0/packages/QA/HarborlineVPN.pkg", Host::S3, S::None},
    {Endpoint::DownloadUpdateAlpha, "/mac-2.0/packages/Alpha/HarborlineVPN.pkg", Host::S3, S::None},
    {Endpoint::DownloadUpdateBeta, "/mac-2.0/packages/Beta/HarborlineVPN.pkg", Host::S3, S::None},
    {Endpoint::DownloadUpdate, "/linux/harborlinevpn.deb", Host::S3, S::None},
    {Endpoint::UserInfo, "/oauth2/userinfo", Host::FusionAuth, S::FAUser},
    {Endpoint::UserInfo1, "/user/profile", Host::FusionAuth, S::None},
    {Endpoint::authToken, "/auth/token", Host::DialerGateway, S::None},
    {Endpoint::DownloadRemoteConfig, "/mac-2.0/assets/v1/remoteconfig", Host::RemoteConfiguration, S::None},
};

TEST(EndpointTest, EveryCaseHasItsPathHostKindScopeAndDeviceParameterRule) {
    ASSERT_EQ(Endpoint::allCases().size(), static_cast<qsizetype>(std::size(rows)));
    for (qsizetype i = 0; i < Endpoint::allCases().size(); ++i) {
        const EndpointRow& row = rows[i];
        SCOPED_TRACE(row.path);
        EXPECT_EQ(Endpoint::allCases().at(i), row.endpoint) << "declaration order";
        EXPECT_EQ(row.endpoint.rawValue(), QLatin1String(row.path));
        EXPECT_EQ(row.endpoint.host(), row.host);
        EXPECT_EQ(row.endpoint.scope(), AccessTokenScope(row.scope));
        const bool apiHost = row.host == Host::DialerGateway || row.host == Host::FusionAuth;
        EXPECT_EQ(row.endpoint.takesDeviceParameters(), apiHost);
        EXPECT_EQ(Endpoint::fromRawValue(QLatin1String(row.path)), std::optional<Endpoint>(row.endpoint));
    }
}

TEST(EndpointTest, PathsAreDistinctAndOnlyBarePathsMapBack) {
    QSet<QString> paths;
    for (const Endpoint endpoint : Endpoint::allCases())
        paths.insert(endpoint.rawValue());
    EXPECT_EQ(paths.size(), Endpoint::allCases().size());

    EXPECT_FALSE(Endpoint::fromRawValue(QStringLiteral("/HarborlineVPN/user/login/v3")));
    EXPECT_FALSE(Endpoint::fromRawValue(QStringLiteral("user/login/v3")));
    EXPECT_FALSE(Endpoint::fromRawValue(QString()));
}

TEST(EndpointTest, PrintsAsItsCaseName) {
    QString printed;
    QDebug(&printed) << Endpoint(Endpoint::UserInfo1);
    EXPECT_EQ(printed.trimmed(), QStringLiteral("UserInfo1"));
    EXPECT_EQ(qHash(Endpoint(Endpoint::Login)), qHash(QStringLiteral("/user/login/v3")));
}

TEST(AccessTokenScopeTest, RawValuesMapBothWays) {
    const struct {
        AccessTokenScope::Case scope;
        const char* raw;
    } cases[] = {{S::User, "dialer-api/user"},
                 {S::Authorization, "dialer-api/authorization"},
                 {S::Device, "dialer-api/device"},
                 {S::FAUser, "user"},
                 {S::None, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(AccessTokenScope(c.scope).rawValue(), QLatin1String(c.raw));
        EXPECT_EQ(AccessTokenScope::fromRawValue(QLatin1String(c.raw)),
                  std::optional<AccessTokenScope>(c.scope));
    }
    EXPECT_FALSE(AccessTokenScope::fromRawValue(QStringLiteral("dialer-api")));
    EXPECT_FALSE(AccessTokenScope::fromRawValue(QStringLiteral("User")));
}

TEST(BackendHostsTest, HostKindsPickTheirHost) {
    const BackendHosts hosts(QStringLiteral("api.test"), QStringLiteral("assets.test"),
                             QStringLiteral("cdn.test"), QStringLiteral("packages.test"));
    EXPECT_EQ(hosts.forKind(Host::DialerGateway), "api.test");
    EXPECT_EQ(hosts.forKind(Host::FusionAuth), "api.test");
    EXPECT_EQ(hosts.forKind(Host::S3), "assets.test");
    EXPECT_EQ(hosts.forKind(Host::RemoteConfiguration), "cdn.test");
    EXPECT_TRUE(hosts.isApiHost(QUrl(QStringLiteral("https://api.test/x"))));
    EXPECT_FALSE(hosts.isApiHost(QUrl(QStringLiteral("https://api.test:8443/x"))));
    EXPECT_FALSE(hosts.isApiHost(QUrl(QStringLiteral("https://assets.test/x"))));
}

TEST(BackendHostsTest, EnvironmentOverridesOnlyDevelopmentBuilds) {
    const auto bundleFor = [](const char* environment) {
        return BundleInfo(QVariantMap{
            {QString::fromLatin1(BundleInfo::BuildEnvironmentKey), QLatin1String(environment)},
            {QString::fromLatin1(BackendHosts::ApiHostKey), QStringLiteral("api.prod")},
            {QString::fromLatin1(BackendHosts::AssetStorageHostKey), QStringLiteral("a.prod")},
            {QString::fromLatin1(BackendHosts::ContentDeliveryHostKey), QStringLiteral("c.prod")},
            {QString::fromLatin1(BackendHosts::PackageStorageHostKey), QStringLiteral("p.prod")}});
    };
    const struct {
        const char* environment;
        const char* value;
        const char* expected;
    } cases[] = {
        {"development", "https://127.0.0.1:8443", "127.0.0.1:8443"},
        {"development", "https://127.0.0.1:8443/", "127.0.0.1:8443"},
        {"development", "http://127.0.0.1:8443", "api.prod"},       // TLS only
        {"development", "https://127.0.0.1:8443/api", "api.prod"},  // a base address has no path
        {"development", "https://user@127.0.0.1:8443", "api.prod"}, // nor user information
        {"production", "https://127.0.0.1:8443", "api.prod"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1 %2").arg(QLatin1String(c.environment), QLatin1String(c.value)).toStdString());
        QProcessEnvironment environment;
        environment.insert(QString::fromLatin1(BackendHosts::ApiBaseUrlVariable), QLatin1String(c.value));
        const BackendHosts hosts = BackendHosts::fromBundle(bundleFor(c.environment), environment);
        EXPECT_EQ(hosts.api(), QLatin1String(c.expected));
        EXPECT_EQ(hosts.assetStorage(), "a.prod");
        EXPECT_EQ(hosts.packageStorage(), "p.prod");
    }
}

TEST(BackendHostsTest, TheBuildNamesAllFourHosts) {
    const BackendHosts hosts = BackendHosts::fromBundle(BundleInfo::main(), QProcessEnvironment());
    EXPECT_FALSE(hosts.api().isEmpty());
    EXPECT_FALSE(hosts.assetStorage().isEmpty());
    EXPECT_FALSE(hosts.contentDelivery().isEmpty());
    EXPECT_FALSE(hosts.packageStorage().isEmpty());
}

TEST(NetworkErrorsTest, UserTextsFollowTheCode) {
    const struct {
        qint64 code;
        const char* text;
    } cases[] = {
        {-1009, "The Internet connection appears to be offline. (-1009)"},
        {-1001, "We were unable to complete your request. Please try again. (-1001)"},
        {-1004, "Something went wrong. Please try again later or contact support. (-1004)"},
        {500, "Something went wrong. Please try again later or contact support. (500)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NetworkErrors::userMessage(c.code), QLatin1String(c.text));
    }
}

TEST(NetworkErrorsTest, WrappingKeepsTheCodeAndTheErrorUnderneath) {
    const RequestError transport =
        NetworkErrors::transportError(QNetworkReply::TemporaryNetworkFailureError, false);
    const RequestError wrapped = NetworkErrors::wrap(transport);
    EXPECT_EQ(wrapped.domain, "HarborlineVPNError");
    EXPECT_EQ(wrapped.code, -1009);
    EXPECT_EQ(wrapped.localizedDescription, NetworkErrors::userMessage(-1009));
    ASSERT_TRUE(wrapped.underlying);
    EXPECT_EQ(*wrapped.underlying, transport);
    EXPECT_EQ(wrapped.innermost(), transport);
    EXPECT_EQ(NetworkErrors::transportError(QNetworkReply::OperationCanceledError, true).code, -1001);
}

} // namespace
