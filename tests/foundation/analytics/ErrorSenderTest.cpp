#include "AnalyticsTestStores.h"
#include "ErrorReportHub.h"
#include "ErrorReportHubSending.h"
#include "ErrorReportSdk.h"
#include "ErrorReporting.h"
#include "ErrorSender.h"
#include "ManualClock.h"
#include "TestServer.h"
#include "WaitUntil.h"

#include <QJsonObject>

#include <gtest/gtest.h>

#include <csignal>
#include <thread>
#include <vector>

namespace {

// Error reports through ErrorReporting and ErrorSender over the real hub,
// as they arrive at a local store server.
class ErrorSenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.isListening());
        server.route("POST", "/api/42/store/", ScriptedResponse::withStatus(200));
        server.route("POST", "/api/42/envelope/", ScriptedResponse::withStatus(200));
        hub->setSslConfiguration(TestServer::sslConfiguration());
        ErrorReportSdk::setCurrentHub(hub);
    }
    void TearDown() override { ErrorReportSdk::setCurrentHub(nullptr); }

    HarborlineVPNKeys keysWithDsn(const QString& dsn) const {
        return HarborlineVPNKeys(QHash<QString, QString>{{"errorReportingDsn", dsn}});
    }
    HarborlineVPNKeys localKeys() const {
        return keysWithDsn(QStringLiteral("https://public-key@127.0.0.1:%1/42").arg(server.port()));
    }
    void start(const BundleInfo& bundle) { ErrorReporting::start(stores.user(), bundle, localKeys(), stores.center); }
    void start() { start(stores.bundle); }

    // The reports that reached the store, in arrival order, once `count` did.
    QList<QJsonObject> waitForReports(int count) {
        QList<QJsonObject> reports;
        waitUntil([&] {
            reports.clear();
            for (const RecordedRequest& request : server.requests()) {
                if (request.path == "/api/42/store/") {
                    reports.append(request.json().object());
                }
            }
            return reports.size() >= count;
        });
        return reports;
    }

    AnalyticsTestStores stores;
    TestServer server;
    ManualClock clock;
    std::shared_ptr<ErrorReportHub> hub = std::make_shared<ErrorReportHub>(clock);
};

TEST_F(ErrorSenderTest, AReportArrivesWithTheBuildsOptionsFlavorAndSignedInUser) {
    stores.signIn("vpn-user", 4321);
    start();

    ErrorSender().capture(ReportedError{"HarborlineVPNError", -1001, "timed out"},
                          QVariantMap{{"path", "/user/profile/v3"}});

    const QList<QJsonObject> reports = waitForReports(1);
    ASSERT_EQ(reports.size(), 1);
    const QJsonObject report = reports.first();
    EXPECT_EQ(report.value("level").toString(), "error");
    EXPECT_EQ(report.value("release").toString(), "3.4.0 (17)");
    EXPECT_EQ(report.value("dist").toString(), "linux");
    EXPECT_EQ(report.value("environment").toString(), "development");
    EXPECT_EQ(report.value("tags").toObject(), (QJsonObject{{"flavor", "development"}}));
    EXPECT_EQ(report.value("extra").toObject(), (QJsonObject{{"path", "/user/profile/v3"}}));
    EXPECT_EQ(report.value("user").toObject(), (QJsonObject{{"id", "4321"}, {"username", "vpn-user"}}));
    EXPECT_TRUE(hub->options().enableAutoSessionTracking);
}

// A message report used to clear the tags of the shared scope, so every
// later report lost its "flavor".
TEST_F(ErrorSenderTest, TheFlavorTagSurvivesAMessageReport) {
    start();
    ErrorSender sender;

    sender.capture(QStringLiteral("Keel Credentials Nil or Empty"), ErrorReportLevel::Info);
    ASSERT_EQ(waitForReports(1).size(), 1);
    sender.capture(ReportedError{"KeelSDK", 7, "dial failed"});

    const QList<QJsonObject> reports = waitForReports(2);
    ASSERT_EQ(reports.size(), 2);
    EXPECT_EQ(reports[0].value("level").toString(), "info");
    EXPECT_TRUE(reports[0].value("tags").toObject().isEmpty());
    EXPECT_TRUE(reports[0].value("extra").toObject().isEmpty());
    EXPECT_EQ(reports[1].value("level").toString(), "error");
    EXPECT_EQ(reports[1].value("tags").toObject(), (QJsonObject{{"flavor", "development"}}));
    EXPECT_EQ(hub->getScope().tags().value("flavor"), "development");
}

TEST_F(ErrorSenderTest, ExtrasBelongToTheirOwnReportOnly) {
    start();
    ErrorSender sender;
    sender.capture(ReportedError{"d", 1, "first"}, QVariantMap{{"attempt", 1}});
    ASSERT_EQ(waitForReports(1).size(), 1);
    sender.capture(ReportedError{"d", 2, "second"});

    const QList<QJsonObject> reports = waitForReports(2);
    ASSERT_EQ(reports.size(), 2);
    EXPECT_EQ(reports[0].value("extra").toObject().value("attempt").toInt(), 1);
    EXPECT_TRUE(reports[1].value("extra").toObject().isEmpty());
}

TEST_F(ErrorSenderTest, ReportsFromSeveralThreadsKeepTheirOwnExtras) {
    start();
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([i] {
            ErrorSender().capture(ReportedError{"d", i, QString::number(i)}, QVariantMap{{"i", i}});
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    const QList<QJsonObject> reports = waitForReports(8);
    ASSERT_EQ(reports.size(), 8);
    for (const QJsonObject& report : reports) {
        const QJsonObject exception = report.value("exception").toObject().value("values").toArray().first().toObject();
        EXPECT_EQ(QString::number(report.value("extra").toObject().value("i").toInt()),
                  exception.value("value").toString());
        EXPECT_EQ(report.value("tags").toObject().value("flavor").toString(), "development");
    }
}

TEST_F(ErrorSenderTest, TheReportUserAtStartFollowsTheStoredSignIn) {
    struct Case {
        const char* name;
        bool loggedIn;
        std::optional<QString> vpnUsername;
        std::optional<qint64> clientId;
        std::optional<ErrorReportUser> expected;
    };
    const Case cases[] = {
        {"signed in", true, QString("vpn-user"), 77, ErrorReportUser{"77", "vpn-user"}},
        {"no client id, empty name", true, QString(""), std::nullopt, ErrorReportUser{"0", ""}},
        {"no user name", true, std::nullopt, 77, std::nullopt},
        {"signed out", false, QString("vpn-user"), 77, std::nullopt},
    };
    for (const Case& c : cases) {
        stores.defaults.clear();
        stores.defaults.setBoolean(User::LoggedInKey, c.loggedIn);
        if (c.vpnUsername) {
            stores.defaults.setString(User::VpnUsernameKey, *c.vpnUsername);
        }
        if (c.clientId) {
            stores.defaults.setInteger(User::ClientIdKey, *c.clientId);
        }
        hub->setUser(ErrorReportUser{"stale", "stale"});
        start();
        EXPECT_EQ(hub->user(), c.expected) << c.name;
    }
}

TEST_F(ErrorSenderTest, SigningOutRemovesTheReportUser) {
    stores.signIn("vpn-user", 4321);
    start();
    ErrorSender sender;
    sender.setUser(ErrorReportUser{"uuid-1", "vpn-user"});  // as the sign-in does
    ASSERT_TRUE(hub->user().has_value());

    stores.user().clear();
    EXPECT_FALSE(hub->user().has_value());

    sender.capture(ReportedError{"d", 1, "after sign-out"});
    const QList<QJsonObject> reports = waitForReports(1);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_FALSE(reports.first().contains("user"));

    // Signing in again does not clear it.
    sender.setUser(ErrorReportUser{"uuid-2", "other"});
    stores.user().setLoggedIn(true);
    EXPECT_EQ(hub->user(), (ErrorReportUser{"uuid-2", "other"}));
}

TEST_F(ErrorSenderTest, NothingIsSentWithoutAUsableDsn) {
    stores.signIn("vpn-user", 1);
    for (const char* dsn : {"", "qelvorbin"}) {
        ErrorReporting::start(stores.user(), stores.bundle, keysWithDsn(dsn), stores.center);
        ErrorSender sender;
        sender.capture(ReportedError{"d", 1, "e"});
        sender.capture(QStringLiteral("m"), ErrorReportLevel::Info);
        EXPECT_EQ(hub->pendingPosts(), 0) << dsn;
    }
    EXPECT_FALSE(server.waitForRequests(1, std::chrono::milliseconds(50)));
}

TEST_F(ErrorSenderTest, ABundleWithoutReleaseCodeTagsTheProductionFlavor) {
    QVariantMap values = AnalyticsTestStores::bundleValues();
    values.remove(BundleInfo::ReleaseCodeKey);
    start(BundleInfo(values));
    EXPECT_EQ(hub->getScope().tags(), (QMap<QString, QString>{{"flavor", "production"}}));
}

TEST(ErrorSenderSignal, BuildingOneIgnoresBrokenPipes) {
    std::signal(SIGPIPE, SIG_DFL);
    ErrorSender sender(std::make_shared<ErrorReportHubSending>(std::make_shared<ErrorReportHub>()));
    struct sigaction current {};
    ASSERT_EQ(sigaction(SIGPIPE, nullptr, &current), 0);
    EXPECT_EQ(current.sa_handler, SIG_IGN);
}

}  // namespace
