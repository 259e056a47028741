#include "ApiFixture.h"
#include "Dispatch.h"
#include "SupportAPIResponseModel.h"
#include "WaitUntil.h"

#include <QThread>

#include <thread>

namespace {

class PipelineContractTest : public ApiFixture {
protected:
    struct Call {
        int completions = 0;
        bool onMainThread = false;
        std::optional<ApiResult<SupportAPIResponseModel>> result;
    };

    Networking::Completion<SupportAPIResponseModel> recordInto(Call& call) {
        return [this, &call](const ApiResult<SupportAPIResponseModel>& result) {
            ++call.completions;
            call.onMainThread = Dispatch::isMainThread();
            call.result = result;
            trace.append(QStringLiteral("completion"));
        };
    }

    // Lets queued work run so that a second completion would show.
    void settle() {
        int turns = 0;
        waitUntil([&] { return ++turns > 20; }, std::chrono::milliseconds(200));
    }
};

TEST_F(PipelineContractTest, ASuccessCompletesOnceOnTheMainThreadThenSendsTheResponseTime) {
    server->route("POST", "/HarborlineVPN/ticket/create",
                  ScriptedResponse::withJson(200, envelope(QJsonObject{{"tid", "T-7"}})));
    Call call;
    client().post<SupportAPIResponseModel>(Endpoint::SubmitTicket, QVariantMap{{"message", "hi"}},
                                           recordInto(call));
    EXPECT_EQ(call.completions, 0) << "the completion runs later, not inside the call";
    ASSERT_TRUE(waitForCompletions(call.completions, 1));
    settle();

    EXPECT_EQ(call.completions, 1);
    EXPECT_TRUE(call.onMainThread);
    ASSERT_TRUE(call.result->isSuccess());
    EXPECT_EQ(call.result->value().tid, "T-7");
    EXPECT_EQ(trace, (QStringList{"completion", "event25"}));
    ASSERT_EQ(events.size(), 1);
    const QVariantMap properties = events.first().properties;
    EXPECT_EQ(properties.keys(), (QStringList{"host", "path", "response_time"}));
    EXPECT_EQ(properties.value("host"), apiHost());
    EXPECT_EQ(properties.value("path"), "/ticket/create");
    EXPECT_EQ(properties.value("response_time").typeId(), QMetaType::Double);
    EXPECT_GT(properties.value("response_time").toDouble(), 0.0);
}

TEST_F(PipelineContractTest, CallsFromAnotherThreadStillCompleteOnTheMainThread) {
    server->route("GET", "/HarborlineVPN/user/dedicatedipdetail/v3",
                  ScriptedResponse::withJson(200, envelope(QJsonObject{{"tid", "T"}})));
    Networking& networking = client();
    Call call;
    auto completion = recordInto(call);
    std::thread worker(
        [&] { networking.get<SupportAPIResponseModel>(Endpoint::DedicatedIp, std::nullopt, completion); });
    worker.join();
    ASSERT_TRUE(waitForCompletions(call.completions, 1));
    settle();
    EXPECT_EQ(call.completions, 1);
    EXPECT_TRUE(call.onMainThread);
    EXPECT_TRUE(call.result->isSuccess());
}

TEST_F(PipelineContractTest, FailuresCompleteOnceAndAreTimedToo) {
    const struct {
        const char* name;
        ScriptedResponse response;
        qint64 code;
    } cases[] = {
        {"server error", ScriptedResponse::withStatus(500, "oops"), 500},
        {"unauthorised elsewhere", ScriptedResponse::withStatus(404), 404},
        {"undecodable", ScriptedResponse::withStatus(200, "not json"), 4864},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server->route("GET", "/HarborlineVPN/user/portforwarding/v3", c.response);
        events.clear();
        trace.clear();
        Call call;
        client().get<SupportAPIResponseModel>(Endpoint::PortForwarding, std::nullopt, recordInto(call));
        ASSERT_TRUE(waitForCompletions(call.completions, 1));
        settle();
        EXPECT_EQ(call.completions, 1);
        ASSERT_FALSE(call.result->isSuccess());
        EXPECT_EQ(call.result->error().domain, "HarborlineVPNError");
        EXPECT_EQ(call.result->error().code, c.code);
        EXPECT_EQ(trace, (QStringList{"completion", "event25"}));
    }
}

TEST_F(PipelineContractTest, ARefusedConnectionFailsWithoutAResponse) {
    quint16 deadPort = 0;
    {
        TestServer gone;
        deadPort = gone.port();
    }
    auto deps = dependencies();
    deps.hosts = BackendHosts(QStringLiteral("127.0.0.1:%1").arg(deadPort), apiHost(), apiHost(), apiHost());
    Networking networking(deps);
    Call call;
    networking.get<SupportAPIResponseModel>(Endpoint::DedicatedIp, std::nullopt, recordInto(call));
    ASSERT_TRUE(waitForCompletions(call.completions, 1));
    ASSERT_FALSE(call.result->isSuccess());
    EXPECT_EQ(call.result->error().code, -1004);
    EXPECT_EQ(call.result->error().innermost().domain, "hv.network");
    EXPECT_EQ(events.size(), 1);
}

TEST_F(PipelineContractTest, ARequestWithNoProgressTimesOutByTheClock) {
    ScriptedResponse slow = ScriptedResponse::withJson(200, envelope(QJsonObject{{"tid", "T"}}));
    slow.delay = std::chrono::seconds(30);
    server->route("GET", "/HarborlineVPN/user/dedicatedipdetail/v3", slow);
    Call call;
    client().get<SupportAPIResponseModel>(Endpoint::DedicatedIp, std::nullopt, recordInto(call));
    ASSERT_TRUE(server->waitForRequests(1));
    const std::int64_t start = clock->monotonicMs();
    // One second of the client's clock per turn of the event loop.
    ASSERT_TRUE(waitUntil([&] {
        if (call.completions == 0)
            clock->advance(std::chrono::seconds(1));
        return call.completions == 1;
    }));
    const std::int64_t waited = clock->monotonicMs() - start;
    EXPECT_GE(waited, 60000);
    EXPECT_LT(waited, 120000);
    ASSERT_FALSE(call.result->isSuccess());
    EXPECT_EQ(call.result->error().code, -1001);
    EXPECT_EQ(call.result->error().localizedDescription,
              "We were unable to complete your request. Please try again. (-1001)");
}

TEST_F(PipelineContractTest, TLSVerificationStaysOn) {
    auto deps = dependencies();
    deps.sslConfiguration = QSslConfiguration::defaultConfiguration(); // the test authority is not trusted
    Networking networking(deps);
    Call call;
    networking.get<SupportAPIResponseModel>(Endpoint::DedicatedIp, std::nullopt, recordInto(call));
    ASSERT_TRUE(waitForCompletions(call.completions, 1));
    ASSERT_FALSE(call.result->isSuccess());
    EXPECT_EQ(call.result->error().code, -1200);
    EXPECT_EQ(server->requestCount(), 0);
}

TEST_F(PipelineContractTest, ClearingCookiesForgetsThemAndRunsTheWebDataClearers) {
    ScriptedResponse withCookie = ScriptedResponse::withJson(200, envelope(QJsonObject{{"tid", "T"}}));
    withCookie.addHeader("Set-Cookie", "session=abc; Path=/; Secure");
    server->route("GET", "/HarborlineVPN/user/dedicatedipdetail/v3", withCookie);
    Networking& networking = client();
    int clearers = 0;
    bool clearedOnMainThread = false;
    networking.addWebDataClearer([&] {
        ++clearers;
        clearedOnMainThread = Dispatch::isMainThread();
    });
    const auto fetch = [&] {
        Call call;
        networking.get<SupportAPIResponseModel>(Endpoint::DedicatedIp, std::nullopt, recordInto(call));
        EXPECT_TRUE(waitForCompletions(call.completions, 1));
        return server->requests().last();
    };

    fetch();
    EXPECT_EQ(fetch().header("Cookie"), "session=abc");
    networking.clearCookies();
    EXPECT_EQ(clearers, 0) << "web data is cleared on a later turn of the main queue";
    ASSERT_TRUE(waitUntil([&] { return clearers == 1; }));
    EXPECT_TRUE(clearedOnMainThread);
    server->route("GET", "/HarborlineVPN/user/dedicatedipdetail/v3",
                  ScriptedResponse::withJson(200, envelope(QJsonObject{{"tid", "T"}})));
    EXPECT_FALSE(fetch().hasHeader("Cookie"));
}

} // namespace
