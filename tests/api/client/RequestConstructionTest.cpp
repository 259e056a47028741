#include "ApiFixture.h"
#include "Crypto.h"
#include "User.h"
#include "WaitUntil.h"

#include <QJsonObject>

namespace {

class RequestConstructionTest : public ApiFixture {
protected:
    // Sends one request (answered 404 by the unscripted server) and returns
    // what the server received.
    RecordedRequest sendAndRecord(Endpoint endpoint, const QByteArray& method,
                                  const QVariantMap& parameters) {
        server->clearRequests();
        int completions = 0;
        const auto done = [&completions](const ApiResult<AnyRecord>&) { ++completions; };
        if (method == "GET") {
            client().get<AnyRecord>(endpoint, parameters, done);
        } else {
            client().post<AnyRecord>(endpoint, parameters, done);
        }
        EXPECT_TRUE(waitForCompletions(completions, 1));
        EXPECT_EQ(server->requestCount(), 1);
        return server->requests().value(0);
    }

    QString deviceIdText() const { return DeviceIdentity({machineIdPath}, productNamePath).deviceId(); }
};

const QStringList deviceKeys{"device_type",  "device_id",    "app_version",
                             "release_type", "device_model", "locale"};

struct RequestCase {
    Endpoint endpoint;
    const char* method;
    QVariantMap parameters;
    const char* path;         // as the server sees it
    bool onApiHost;           // else "localhost" (asset / content delivery)
    bool deviceParameters;    // device parameters sent with the request
    bool authorised;          // "Authorization", "Content-Type", "Token" set
    const char* tokenSubject; // user name the "Token" digest binds to; null: the device id
};

TEST_F(RequestConstructionTest, EachEndpointGoesToItsHostAndPathWithItsParametersAndHeaders) {
    signIn(QStringLiteral("access-1"), QStringLiteral("refresh-1"));
    defaults->setInteger(QString::fromLatin1(User::ClientIdKey), 4242);

    const RequestCase cases[] = {
        {Endpoint::Login,
         "POST",
         {{"username", "alice"}, {"password", "pw"}},
         "/HarborlineVPN/user/login/v3",
         true,
         true,
         true,
         "alice"},
        {Endpoint::Password,
         "GET",
         {{"username", "vpnuser7"}},
         "/HarborlineVPN/vpn/account/password",
         true,
         true,
         true,
         "vpnuser7"},
        {Endpoint::SubmitTicket,
         "POST",
         {{"message", "help"}, {"uuid", "u-1"}},
         "/HarborlineVPN/ticket/create",
         true,
         true,
         true,
         nullptr},
        {Endpoint::CheckDedicatedIPStatus,
         "GET",
         {{"vpn_username", "v1"}, {"dedicated_ip", "203.0.113.9"}},
         "/HarborlineVPN/status/dedicated/ip",
         true,
         true,
         true,
         nullptr},
        {Endpoint::KillDedicatedIPSession,
         "POST",
         {{"username", "v1"}},
         "/HarborlineVPN/kill/session/dedicated/ip",
         true,
         true,
         true,
         "v1"},
        {Endpoint::CheckUpdateMac, "GET", {}, "/app/latest/version/mac", true, false, false, nullptr},
        {Endpoint::DedicatedIp,
         "GET",
         {{"username", "v1"}, {"uuid", "u-1"}},
         "/HarborlineVPN/user/dedicatedipdetail/v3",
         true,
         true,
         true,
         "v1"},
        {Endpoint::ReferAFriend, "GET", {}, "/HarborlineVPN/refer-a-friend/4242", true, true, true, nullptr},
        {Endpoint::PortForwarding,
         "GET",
         {{"username", "v1"}, {"uuid", "u-1"}, {"addon_status", "port_forwarding"}},
         "/HarborlineVPN/user/portforwarding/v3",
         true,
         true,
         true,
         "v1"},
        {Endpoint::FirebaseToken,
         "POST",
         {{"username", "v1"}, {"uuid", "u-1"}},
         "/HarborlineVPN/user/firestoretoken/v3",
         true,
         true,
         true,
         "v1"},
        {Endpoint::ReadNotification,
         "POST",
         {{"username", "v1"}, {"notification_id", "n-1"}},
         "/HarborlineVPN/notification/markread/v3",
         true,
         true,
         true,
         "v1"},
        {Endpoint::DeleteNotification,
         "POST",
         {{"username", "v1"}, {"notification_id", "n-1"}},
         "/HarborlineVPN/notification/delete/v3",
         true,
         true,
         true,
         "v1"},
        {Endpoint::MigrateToEmail,
         "POST",
         {{"username", "v1"}},
         "/HarborlineVPN/user/migrateemail/v3",
         true,
         true,
         true,
         "v1"},
        {Endpoint::MigrateToken,
         "POST",
         {{"token", "t"}},
         "/HarborlineVPN/user/importtoken",
         true,
         true,
         true,
         nullptr},
        {Endpoint::UserInfo1, "GET", {}, "/HarborlineVPN/user/profile", true, true, true, nullptr},
        {Endpoint::authToken, "POST", {{"code", "c-1"}}, "/auth/token", true, true, false, nullptr},
        {Endpoint::DownloadRemoteConfig,
         "GET",
         {},
         "/HarborlineVPN/mac-2.0/assets/v1/remoteconfig",
         false,
         false,
         false,
         nullptr},
        {Endpoint::DownloadUpdate,
         "GET",
         {},
         "/HarborlineVPN/linux/harborlinevpn.deb",
         false,
         false,
         false,
         nullptr},
    };

    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.endpoint.caseName().toStdString());
        const RecordedRequest request = sendAndRecord(c.endpoint, c.method, c.parameters);
        EXPECT_EQ(request.method, QByteArray(c.method));
        EXPECT_EQ(request.path, QLatin1String(c.path));
        const QString expectedHost =
            c.onApiHost ? apiHost() : QStringLiteral("localhost:%1").arg(server->port());
        EXPECT_EQ(request.header("Host"), expectedHost.toUtf8());

        // Parameters: the query of a GET, the JSON body of a POST.
        QVariantMap sent;
        if (request.method == "GET") {
            EXPECT_TRUE(request.body.isEmpty());
            for (const auto& [name, value] : request.query.queryItems(QUrl::FullyDecoded))
                sent.insert(name, value);
        } else {
            EXPECT_TRUE(request.query.isEmpty());
            EXPECT_EQ(request.header("Content-Type"), "application/json");
            ASSERT_TRUE(request.json().isObject());
            sent = request.json().object().toVariantMap();
        }
        for (auto it = c.parameters.begin(); it != c.parameters.end(); ++it) {
            if (c.endpoint == Endpoint::CheckUpdateMac)
                break;
            EXPECT_EQ(sent.value(it.key()), it.value()) << it.key().toStdString();
        }
        for (const QString& key : deviceKeys)
            EXPECT_EQ(sent.contains(key), c.deviceParameters) << key.toStdString();
        if (c.deviceParameters) {
            EXPECT_EQ(sent.value("device_type"), "mac");
            EXPECT_EQ(sent.value("release_type"), "beta");
            EXPECT_EQ(sent.value("app_version"), "3.4.0");
            EXPECT_EQ(sent.value("device_model"), ProductName);
            EXPECT_EQ(sent.value("locale"), "de");
            EXPECT_EQ(sent.value("device_id"), deviceIdText());
        }

        // Authorisation.
        EXPECT_EQ(request.hasHeader("Authorization"), c.authorised);
        EXPECT_EQ(request.hasHeader("Token"), c.authorised);
        if (c.authorised) {
            EXPECT_EQ(request.header("Authorization"), "Bearer access-1");
            EXPECT_EQ(request.header("Content-Type"), "application/json");
            const QString subject = c.tokenSubject ? QLatin1String(c.tokenSubject) : deviceIdText();
            EXPECT_EQ(request.header("Token"), Crypto::md5Hex(salt() + subject).toLatin1());
        }
    }
}

TEST_F(RequestConstructionTest, CallerParametersReplaceDeviceParametersInQueryAndBody) {
    for (const char* method : {"GET", "POST"}) {
        SCOPED_TRACE(method);
        const RecordedRequest request = sendAndRecord(Endpoint::DedicatedIp, method, {{"locale", "fr"}});
        const QString locale = QByteArray(method) == "GET"
                                   ? request.query.queryItemValue("locale")
                                   : request.json().object().value("locale").toString();
        EXPECT_EQ(locale, "fr");
    }
}

TEST_F(RequestConstructionTest, APostWithoutParametersCarriesTheDeviceParametersAlone) {
    const RecordedRequest request = sendAndRecord(Endpoint::SubmitTicket, "POST", {});
    EXPECT_EQ(request.json().object().keys().size(), deviceKeys.size());
}

// Regression: a GET whose parameters held a number used to go out without
// any query at all, device parameters included.
TEST_F(RequestConstructionTest, GetParametersThatAreNumbersOrBooleansTravelAsText) {
    const RecordedRequest request = sendAndRecord(
        Endpoint::PortForwarding, "GET", {{"count", 3}, {"ratio", 0.5}, {"on", true}, {"name", "a+b c&d=é"}});
    EXPECT_EQ(request.query.queryItemValue("count"), "3");
    EXPECT_EQ(request.query.queryItemValue("ratio"), "0.5");
    EXPECT_EQ(request.query.queryItemValue("on"), "true");
    EXPECT_EQ(request.query.queryItemValue("name", QUrl::FullyDecoded), QStringLiteral("a+b c&d=é"));
    EXPECT_EQ(request.query.queryItemValue("device_type"), "mac");
}

TEST_F(RequestConstructionTest, TheTokenDigestFallsBackToTheDeviceIdForUnusableUserNames) {
    const struct {
        const char* method;
        QVariantMap parameters;
        const char* subject; // null: the device id
    } cases[] = {
        {"POST", {{"username", ""}}, nullptr}, {"POST", {{"username", 12}}, nullptr},
        {"POST", {{"other", "x"}}, nullptr},   {"POST", {{"username", "bob"}}, "bob"},
        {"GET", {{"username", ""}}, nullptr},  {"GET", {{"username", "carol"}}, "carol"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QJsonDocument(QJsonObject::fromVariantMap(c.parameters)).toJson().toStdString());
        const RecordedRequest request = sendAndRecord(Endpoint::DedicatedIp, c.method, c.parameters);
        const QString subject = c.subject ? QLatin1String(c.subject) : deviceIdText();
        EXPECT_EQ(request.header("Token"), Crypto::md5Hex(salt() + subject).toLatin1());
    }
}

TEST_F(RequestConstructionTest, UrlBuilderPrefixesPathsAndFillsTheClientId) {
    Networking& networking = client();
    const QString base = QStringLiteral("https://") + apiHost();
    EXPECT_EQ(networking.url(Endpoint::UserInfo1, std::nullopt).toString(),
              base + "/HarborlineVPN/user/profile");
    EXPECT_EQ(networking.url(Endpoint::authToken, std::nullopt).toString(), base + "/auth/token");
    // Nobody signed in: client id 0.
    EXPECT_EQ(networking.url(Endpoint::ReferAFriend, std::nullopt).path(), "/HarborlineVPN/refer-a-friend/0");
    const QUrl withQuery = networking.url(Endpoint::Login, QMap<QString, QString>{{"a", "1"}, {"b", "x y"}});
    EXPECT_EQ(withQuery.query(QUrl::FullyEncoded), "a=1&b=x%20y");
    EXPECT_TRUE(networking.url(Endpoint::Login, QMap<QString, QString>{}).hasQuery());
    EXPECT_EQ(networking.url(Endpoint::DownloadUpdate, std::nullopt).host(), "localhost");
}

TEST_F(RequestConstructionTest, CallerHeadersTravelWithTheRequest) {
    int completions = 0;
    client().get<AnyRecord>(
        Endpoint::DedicatedIp, std::nullopt, [&](const ApiResult<AnyRecord>&) { ++completions; },
        Networking::Headers{{"X-Extra", "1"}});
    ASSERT_TRUE(waitForCompletions(completions, 1));
    EXPECT_EQ(server->requests().value(0).header("X-Extra"), "1");
}

} // namespace
