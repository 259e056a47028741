// The application's analytics client against the fake back end's collector,
// the one a local run posts its usage batches to.
#include "AnalyticsClient.h"
#include "FakeBackend.h"
#include "ManualClock.h"
#include "WaitUntil.h"
#include "WebPages.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <gtest/gtest.h>

#include <mutex>

using namespace std::chrono_literals;

namespace {

const QString Token = QStringLiteral("0123456789abcdef0123456789abcdef");

// The Qt messages logged while it lives.
class LoggedMessages {
public:
    LoggedMessages() { s_previous = qInstallMessageHandler(&LoggedMessages::record); }
    ~LoggedMessages() {
        qInstallMessageHandler(s_previous);
        std::lock_guard lock(s_mutex);
        s_lines.clear();
    }
    static QString all() {
        std::lock_guard lock(s_mutex);
        return s_lines.join(QLatin1Char('\n'));
    }

private:
    static void record(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        {
            std::lock_guard lock(s_mutex);
            s_lines << message;
        }
        if (s_previous)
            s_previous(type, context, message);
    }
    static inline std::mutex s_mutex;
    static inline QStringList s_lines;
    static inline QtMessageHandler s_previous = nullptr;
};

class AnalyticsCollectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(backend.isListening()) << backend.errorString().toStdString();
        client.setServerUrl(backend.url(QString::fromLatin1(WebPages::AnalyticsPath)));
        client.setSslConfiguration(FakeBackend::sslConfiguration());
        client.start(Token, 0ms);
        client.identify(QStringLiteral("user-7"));
    }

    bool flushAndWaitUntilIdle() {
        client.flush();
        return waitUntil([&] { return !client.isFlushing(); });
    }

    FakeBackend backend;
    ManualClock clock;
    AnalyticsClient client{clock};
};

TEST_F(AnalyticsCollectorTest, TheCollectorTakesTheBatchTheClientSends) {
    client.registerSuperProperties({{"locale", "en"}});
    client.track(QStringLiteral("app_launched"), {{"n", 1}});
    client.track(QStringLiteral("app_logout"));
    ASSERT_TRUE(flushAndWaitUntilIdle());
    ASSERT_EQ(backend.requestsTo(QString::fromLatin1(WebPages::AnalyticsPath)).size(), 1);
    EXPECT_EQ(backend.webPages().analyticsBatches(), 1) << "the collector answered the batch with 2xx";
    EXPECT_EQ(client.queuedEventCount(), 0);
}

TEST_F(AnalyticsCollectorTest, ARefusedBatchIsDroppedWithTheCollectorsReasonInTheLog) {
    LoggedMessages log;
    backend.replyWith(QString::fromLatin1(WebPages::AnalyticsPath),
                      ScriptedResponse::withJson(
                          403, QJsonDocument(QJsonObject{{"error", "The project\ntoken is not known"}})));
    client.track(QStringLiteral("app_connect_secret_place"), {{"server", "frankfurt-7"}});
    ASSERT_TRUE(flushAndWaitUntilIdle());
    ASSERT_EQ(backend.requestsTo(QString::fromLatin1(WebPages::AnalyticsPath)).size(), 1);
    EXPECT_EQ(client.queuedEventCount(), 0) << "a refused batch is dropped";

    const QString logged = LoggedMessages::all();
    EXPECT_TRUE(logged.contains(QStringLiteral("batch refused, status 403 (The project token is not known) - dropped")))
        << logged.toStdString();
    for (const QString& secret : {QStringLiteral("app_connect_secret_place"), QStringLiteral("frankfurt-7"), Token,
                                  QStringLiteral("user-7")})
        EXPECT_FALSE(logged.contains(secret)) << secret.toStdString();
}

TEST_F(AnalyticsCollectorTest, AnAnswerWithoutAReasonSaysSo) {
    LoggedMessages log;
    backend.replyWith(QString::fromLatin1(WebPages::AnalyticsPath), ScriptedResponse::withStatus(400, "<html>x</html>"));
    client.track(QStringLiteral("app_launched"));
    ASSERT_TRUE(flushAndWaitUntilIdle());
    EXPECT_TRUE(LoggedMessages::all().contains(QStringLiteral("batch refused, status 400 (no reason given) - dropped")))
        << LoggedMessages::all().toStdString();
}

} // namespace
