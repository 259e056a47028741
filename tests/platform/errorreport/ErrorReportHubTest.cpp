#include "ErrorReportHub.h"
#include "ErrorReportSdk.h"
#include "ManualClock.h"
#include "TestServer.h"
#include "WaitUntil.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

class ErrorReportHubTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.isListening());
        server.route("POST", "/api/42/store/", ScriptedResponse::withStatus(200, R"({"id":"x"})"));
        server.route("POST", "/api/42/envelope/", ScriptedResponse::withStatus(200));
        hub.setSslConfiguration(TestServer::sslConfiguration());
    }

    ErrorReportOptions options(bool sessions = false) const {
        ErrorReportOptions o;
        o.dsn = QStringLiteral("https://public-key@127.0.0.1:%1/42").arg(server.port());
        o.dist = "linux";
        o.environment = "development";
        o.releaseName = "3.4.0 (17)";
        o.enableAutoSessionTracking = sessions;
        return o;
    }

    QList<RecordedRequest> storeRequests() const {
        QList<RecordedRequest> result;
        for (const RecordedRequest& request : server.requests()) {
            if (request.path == "/api/42/store/") {
                result.append(request);
            }
        }
        return result;
    }

    TestServer server;
    ManualClock clock;
    ErrorReportHub hub{clock};
};

TEST_F(ErrorReportHubTest, AnErrorReportArrivesWithItsScopeUserAndOptions) {
    hub.start(options());
    hub.configureScope([](ErrorReportScope& scope) { scope.setTags({{"flavor", "development"}}); });
    hub.setUser(ErrorReportUser{"1234", "vpn-user"});

    ErrorReportScope scope = hub.getScope();
    scope.setLevel(ErrorReportLevel::Error);
    scope.setExtras({{"endpoint", "/user/profile/v3"}, {"attempt", 2}});
    const QString id = hub.captureError(ReportedError{"HarborlineVPNError", -1009, "offline"}, scope);

    ASSERT_TRUE(server.waitForRequests(1));
    const RecordedRequest request = server.requests().first();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/api/42/store/");
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    EXPECT_EQ(request.header("X-Sentry-Auth"),
              "Sentry sentry_version=7, sentry_client=harborlinevpn-errorreport/1.0, sentry_key=public-key");

    const QJsonObject report = request.json().object();
    EXPECT_EQ(report.value("event_id").toString(), id);
    EXPECT_EQ(id.size(), 32);
    EXPECT_EQ(report.value("timestamp").toString(), "2023-11-14T22:13:20.000Z");
    EXPECT_EQ(report.value("level").toString(), "error");
    EXPECT_EQ(report.value("release").toString(), "3.4.0 (17)");
    EXPECT_EQ(report.value("dist").toString(), "linux");
    EXPECT_EQ(report.value("environment").toString(), "development");
    EXPECT_EQ(report.value("tags").toObject(), (QJsonObject{{"flavor", "development"}}));
    EXPECT_EQ(report.value("extra").toObject().value("endpoint").toString(), "/user/profile/v3");
    EXPECT_EQ(report.value("extra").toObject().value("attempt").toInt(), 2);
    EXPECT_EQ(report.value("user").toObject(), (QJsonObject{{"id", "1234"}, {"username", "vpn-user"}}));
    const QJsonObject exception = report.value("exception").toObject().value("values").toArray().first().toObject();
    EXPECT_EQ(exception.value("type").toString(), "HarborlineVPNError");
    EXPECT_EQ(exception.value("value").toString(), "offline");
    const QJsonObject nsError = exception.value("mechanism").toObject().value("meta").toObject().value("ns_error").toObject();
    EXPECT_EQ(nsError.value("code").toInt(), -1009);
    EXPECT_FALSE(report.contains("message"));
}

TEST_F(ErrorReportHubTest, AMessageReportCarriesItsTextAndLevelAndNoUserWhenNoneIsSet) {
    hub.start(options());
    ErrorReportScope scope = hub.getScope();
    scope.setLevel(ErrorReportLevel::Info);
    hub.captureMessage("Keel Credentials Nil or Empty", scope);

    ASSERT_TRUE(server.waitForRequests(1));
    const QJsonObject report = server.requests().first().json().object();
    EXPECT_EQ(report.value("message").toObject().value("formatted").toString(), "Keel Credentials Nil or Empty");
    EXPECT_EQ(report.value("level").toString(), "info");
    EXPECT_FALSE(report.contains("user"));
    EXPECT_FALSE(report.contains("exception"));
}

TEST_F(ErrorReportHubTest, NothingIsSentWithoutAUsableDsn) {
    for (const QString& dsn : {QString(), QStringLiteral("qelvorbin")}) {
        ErrorReportOptions o = options(/*sessions=*/true);
        o.dsn = dsn;
        hub.start(o);
        EXPECT_FALSE(hub.isEnabled());
        EXPECT_TRUE(hub.captureError(ReportedError{"d", 1, "e"}, hub.getScope()).isEmpty());
        EXPECT_TRUE(hub.captureMessage("m", hub.getScope()).isEmpty());
        EXPECT_EQ(hub.pendingPosts(), 0);
    }
    // A request would have been queued on this thread; let it run if it were.
    EXPECT_FALSE(server.waitForRequests(1, std::chrono::milliseconds(50)));
}

TEST_F(ErrorReportHubTest, ScopeCopiesNeverChangeTheHubOrEachOther) {
    hub.start(options());
    hub.configureScope([](ErrorReportScope& scope) { scope.setTag("flavor", "production"); });

    ErrorReportScope copy = hub.getScope();
    copy.clearTags();
    copy.setExtra("k", "v");
    EXPECT_EQ(hub.getScope().tags().value("flavor"), "production");
    EXPECT_TRUE(hub.getScope().extras().isEmpty());

    // Reports from several threads: each is sent with its own tags only.
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([this, i] {
            ErrorReportScope scope = hub.getScope();
            scope.setTag("thread", QString::number(i));
            hub.captureMessage(QString::number(i), scope);
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    ASSERT_TRUE(server.waitForRequests(8));
    for (const RecordedRequest& request : server.requests()) {
        const QJsonObject report = request.json().object();
        const QJsonObject tags = report.value("tags").toObject();
        EXPECT_EQ(tags.value("thread").toString(), report.value("message").toObject().value("formatted").toString());
        EXPECT_EQ(tags.value("flavor").toString(), "production");
    }
}

TEST_F(ErrorReportHubTest, StartingAgainForgetsScopeAndUser) {
    hub.start(options());
    hub.configureScope([](ErrorReportScope& scope) { scope.setTag("flavor", "production"); });
    hub.setUser(ErrorReportUser{"1", "u"});

    hub.start(options());

    EXPECT_TRUE(hub.getScope().tags().isEmpty());
    EXPECT_FALSE(hub.user().has_value());
}

TEST_F(ErrorReportHubTest, SessionTrackingOpensOneSessionPerRun) {
    hub.start(options(/*sessions=*/true));
    hub.start(options(/*sessions=*/true));
    hub.captureMessage("after", hub.getScope());

    ASSERT_TRUE(server.waitForRequests(2));
    ASSERT_TRUE(waitUntil([&] { return hub.pendingPosts() == 0; }));
    const QList<RecordedRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 2);
    const RecordedRequest* envelope = nullptr;
    for (const RecordedRequest& request : requests) {
        if (request.path == "/api/42/envelope/") {
            envelope = &request;
        }
    }
    ASSERT_NE(envelope, nullptr);
    EXPECT_EQ(envelope->header("Content-Type"), "application/x-sentry-envelope");
    const QList<QByteArray> lines = envelope->body.split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(QJsonDocument::fromJson(lines[1]).object().value("type").toString(), "session");
    const QJsonObject session = QJsonDocument::fromJson(lines[2]).object();
    EXPECT_TRUE(session.value("init").toBool());
    EXPECT_EQ(session.value("status").toString(), "ok");
    EXPECT_EQ(session.value("attrs").toObject().value("release").toString(), "3.4.0 (17)");
    EXPECT_EQ(storeRequests().size(), 1);
}

TEST_F(ErrorReportHubTest, NoSessionWithoutSessionTracking) {
    hub.start(options(/*sessions=*/false));
    hub.captureMessage("only", hub.getScope());
    ASSERT_TRUE(server.waitForRequests(1));
    ASSERT_TRUE(waitUntil([&] { return hub.pendingPosts() == 0; }));
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_EQ(server.requests().first().path, "/api/42/store/");
}

TEST(ErrorReportSdk, StartsConfiguresAndReplacesTheCurrentHub) {
    auto hub = std::make_shared<ErrorReportHub>();
    ErrorReportSdk::setCurrentHub(hub);
    ErrorReportSdk::start([](ErrorReportOptions& options) {
        options.dsn = "https://k@reports.example.org/1";
        options.releaseName = "1.0 (1)";
    });
    ErrorReportSdk::configureScope([](ErrorReportScope& scope) { scope.setTag("flavor", "production"); });
    ErrorReportSdk::setUser(ErrorReportUser{"7", "name"});

    EXPECT_EQ(ErrorReportSdk::currentHub(), hub);
    EXPECT_TRUE(hub->isEnabled());
    EXPECT_EQ(hub->options().releaseName, "1.0 (1)");
    EXPECT_EQ(hub->getScope().tags().value("flavor"), "production");
    EXPECT_EQ(hub->user(), (ErrorReportUser{"7", "name"}));

    ErrorReportSdk::setCurrentHub(nullptr);
    EXPECT_NE(ErrorReportSdk::currentHub(), hub);
}

}  // namespace
