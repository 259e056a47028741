#include "ApiFixture.h"
#include "AppPreferences.h"
#include "BaseURL.h"
#include "Keychain.h"
#include "StoredValues.h"
#include "SupportAPIResponseModel.h"
#include "WaitUntil.h"

#include <QJsonArray>

namespace {

class DomainFailoverTest : public ApiFixture {
protected:
    AppPreferences preferences() {
        return AppPreferences(*defaults, Keychain(QString::fromLatin1(AppPreferences::KeychainPrefix)),
                              *center, bundle);
    }
    void setActiveDomain(const QString& servicesHost) {
        StoredValues(*defaults).setCodable<Domain>(Domain{QStringLiteral("auth.test"), servicesHost},
                                                   QString::fromLatin1(AppPreferences::ActiveDomainKey));
    }
    static quint16 deadPort() {
        TestServer gone;
        return gone.port();
    }
};

TEST_F(DomainFailoverTest, TheRotationHandsOutEachDomainThenNoneThenStartsAgain) {
    BaseURL list;
    list.baseUrls = {Domain{"auth-a.test", "api-a.test"}, Domain{"auth-b.test", "api-b.test"}};
    setActiveDomain(QStringLiteral("api.test"));
    AppPreferences prefs = preferences();
    const QUrl failed(QStringLiteral("https://api.test/HarborlineVPN/user/profile?x=1"));

    const auto first = list.nextURL(failed, prefs);
    EXPECT_EQ(first, std::optional<QUrl>(QUrl("https://api-a.test/HarborlineVPN/user/profile?x=1")));
    EXPECT_EQ(prefs.activeDomain(), list.baseUrls.at(0));

    const auto second = list.nextURL(*first, prefs);
    EXPECT_EQ(second, std::optional<QUrl>(QUrl("https://api-b.test/HarborlineVPN/user/profile?x=1")));
    EXPECT_EQ(prefs.activeDomain(), list.baseUrls.at(1));

    EXPECT_EQ(list.nextURL(*second, prefs), std::nullopt);
    EXPECT_EQ(list.nextURL(*second, prefs),
              std::optional<QUrl>(QUrl("https://api-a.test/HarborlineVPN/user/profile?x=1")));
    EXPECT_EQ(BaseURL().nextURL(failed, prefs), std::nullopt);
}

// Regression: the rotation used to replace the previous host's text anywhere
// in the URL, path and query included.
TEST_F(DomainFailoverTest, OnlyTheHostIsReplaced) {
    const struct {
        const char* failed;
        const char* servicesUrl;
        const char* expected; // null: none
    } cases[] = {
        {"https://api.test/p/api.test?h=api.test", "api-b.test", "https://api-b.test/p/api.test?h=api.test"},
        {"https://other.test/p/api.test", "api-b.test", "https://other.test/p/api.test"},
        {"https://api.test/p", "127.0.0.1:8443", "https://127.0.0.1:8443/p"},
        {"https://api.test/p", "http:api-b.test", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failed);
        setActiveDomain(QStringLiteral("api.test"));
        BaseURL list;
        list.baseUrls = {Domain{"auth.test", QLatin1String(c.servicesUrl)}};
        AppPreferences prefs = preferences();
        const auto next = list.nextURL(QUrl(QLatin1String(c.failed)), prefs);
        if (c.expected) {
            EXPECT_EQ(next, std::optional<QUrl>(QUrl(QLatin1String(c.expected))));
        } else {
            EXPECT_EQ(next, std::nullopt);
        }
    }
}

TEST_F(DomainFailoverTest, TheListDecodesStrictly) {
    EXPECT_FALSE(JsonDecoder::decodeValue<BaseURL>(QJsonObject{}));
    EXPECT_FALSE(JsonDecoder::decodeValue<BaseURL>(QJsonObject{{"baseUrls", QJsonArray{1}}}));
    const auto list = JsonDecoder::decodeValue<BaseURL>(QJsonObject{
        {"baseUrls",
         QJsonArray{QJsonObject{{"authTokenUrl", "https://a.test/"}, {"servicesUrl", "https://s.test"}}}}});
    ASSERT_TRUE(list);
    EXPECT_EQ(list->currentUrlPointer, 0);
    EXPECT_EQ(list->baseUrls.value(0), (Domain{"a.test", "s.test"}));
    EXPECT_EQ(list->encode().keys(), QStringList{"baseUrls"});
}

TEST_F(DomainFailoverTest, AFailedTransferIsSentAgainToTheNextDomainAndCompletesOnce) {
    const QString deadHost = QStringLiteral("127.0.0.1:%1").arg(deadPort());
    server->route("GET", "/HarborlineVPN/user/dedicatedipdetail/v3",
                  ScriptedResponse::withJson(200, envelope(QJsonObject{{"tid", "moved"}})));
    setActiveDomain(deadHost);
    auto list = std::make_shared<BaseURL>();
    list->baseUrls = {Domain{"auth.test", apiHost()}};
    domainFronting->domainData = list;

    auto deps = dependencies();
    deps.hosts = BackendHosts(deadHost, apiHost(), apiHost(), apiHost());
    Networking networking(deps);
    int completions = 0;
    std::optional<ApiResult<SupportAPIResponseModel>> result;
    networking.get<SupportAPIResponseModel>(Endpoint::DedicatedIp, QVariantMap{{"username", "v1"}},
                                            [&](const ApiResult<SupportAPIResponseModel>& r) {
                                                result = r;
                                                ++completions;
                                                trace.append("completion");
                                            });
    ASSERT_TRUE(waitForCompletions(completions, 1));
    int turns = 0;
    waitUntil([&] { return ++turns > 20; }, std::chrono::milliseconds(200));

    EXPECT_EQ(completions, 1);
    ASSERT_TRUE(result->isSuccess());
    EXPECT_EQ(result->value().tid, "moved");
    ASSERT_EQ(server->requestCount(), 1);
    EXPECT_EQ(server->requests().first().query.queryItemValue("username"), "v1");
    EXPECT_EQ(trace, (QStringList{"completion", "event25"}));
    EXPECT_EQ(events.first().properties.value("host"), deadHost)
        << "the host kind's name, not the domain used";
}

TEST_F(DomainFailoverTest, StatusesDecideWhetherARequestMoves) {
    const struct {
        const char* name;
        QByteArray method;
        int status;
        bool moves;
    } cases[] = {
        {"GET 500", "GET", 500, true},
        {"GET 404", "GET", 404, true},
        {"GET 400", "GET", 400, false},
        {"GET 401", "GET", 401, false},
        // Regression: a POST that reached the server used to be sent again.
        {"POST 500", "POST", 500, false},
        {"POST 503", "POST", 503, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestServer other;
        other.route(c.method, "/HarborlineVPN/user/dedicatedipdetail/v3",
                    ScriptedResponse::withJson(200, envelope(QJsonObject{{"tid", "moved"}})));
        const QString otherHost = QStringLiteral("127.0.0.1:%1").arg(other.port());
        server->route(c.method, "/HarborlineVPN/user/dedicatedipdetail/v3",
                      ScriptedResponse::withStatus(c.status));
        server->clearRequests();
        setActiveDomain(apiHost());
        auto list = std::make_shared<BaseURL>();
        list->baseUrls = {Domain{"auth.test", otherHost}};
        domainFronting->domainData = list;
        signIn(QStringLiteral("at"), QStringLiteral("rt"), -1); // a 401 signs out: nothing is renewed

        int completions = 0;
        std::optional<ApiResult<SupportAPIResponseModel>> result;
        const auto done = [&](const ApiResult<SupportAPIResponseModel>& r) {
            result = r;
            ++completions;
        };
        if (c.method == "GET") {
            client().get<SupportAPIResponseModel>(Endpoint::DedicatedIp, std::nullopt, done);
        } else {
            client().post<SupportAPIResponseModel>(Endpoint::DedicatedIp, std::nullopt, done);
        }
        ASSERT_TRUE(waitForCompletions(completions, 1));
        EXPECT_EQ(server->requestCount(), 1);
        EXPECT_EQ(other.requestCount(), c.moves ? 1 : 0);
        EXPECT_EQ(result->isSuccess(), c.moves);
    }
}

TEST_F(DomainFailoverTest, WithoutAListAFailureGoesStraightToTheCaller) {
    const QString deadHost = QStringLiteral("127.0.0.1:%1").arg(deadPort());
    auto deps = dependencies();
    deps.hosts = BackendHosts(deadHost, apiHost(), apiHost(), apiHost());
    Networking networking(deps);
    int completions = 0;
    networking.get<SupportAPIResponseModel>(
        Endpoint::DedicatedIp, std::nullopt,
        [&](const ApiResult<SupportAPIResponseModel>&) { ++completions; });
    ASSERT_TRUE(waitForCompletions(completions, 1));
    EXPECT_EQ(server->requestCount(), 0);
    EXPECT_FALSE(defaults->contains(QString::fromLatin1(AppPreferences::ActiveDomainKey)));
}

} // namespace
