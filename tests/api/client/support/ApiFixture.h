#pragma once

#include "AppManager.h"
#include "DomainFronting.h"
#include "FakeReachability.h"
#include "ManualClock.h"
#include "Networking.h"
#include "NotificationCenter.h"
#include "TestServer.h"
#include "UserDefaults.h"

#include <QJsonObject>
#include <QList>
#include <QNetworkAccessManager>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// A record that accepts any JSON object, for tests that look only at the
// request or the envelope. Its one coding key is "ok".
struct AnyRecord {
    QJsonObject json;
    static QStringList codingKeys() { return {QStringLiteral("ok")}; }
    static AnyRecord decode(JsonDecoder& decoder) { return AnyRecord{decoder.json()}; }
};

// One analytics event or error report the client sent.
struct SentEvent {
    AnalyticsEvent event;
    QVariantMap properties;
};
struct SentReport {
    RequestError error;
    QVariantMap extras;
};

// A client over the local test server: the API host is 127.0.0.1 and the
// asset, content-delivery and package hosts are "localhost", all on the
// server's port; in-memory settings and keychain; a hand-driven clock; a
// fake reachability source; analytics events and error reports recorded.
class ApiFixture : public ::testing::Test {
protected:
    static constexpr const char* MachineId = "0123456789abcdef0123456789abcdef";
    static constexpr const char* ProductName = "ThinkPad X1 Carbon";

    void SetUp() override;
    void TearDown() override;

    // Builds the client (again) with the current settings of the fixture.
    Networking& client();
    Networking::Dependencies dependencies();

    // {"header": {"response_code": code, "message": message}, "body": body}
    static QJsonDocument envelope(const QJsonObject& body, int code = 200,
                                  const QString& message = QStringLiteral("ok"));
    // The TokenResponse of a renewal carrying this pair, sealed.
    static QJsonDocument renewalReply(const QJsonObject& authObject);

    // Stores a token pair as a sign-in would, created now.
    void signIn(const QString& accessToken, const QString& refreshToken,
                qint64 refreshLifetimeSeconds = 3600);

    // Runs the event loop until `count` completions have been counted.
    bool waitForCompletions(const int& completions, int count);

    QString apiHost() const;
    QString salt() const;

    std::shared_ptr<UserDefaults> defaults;
    std::unique_ptr<ManualClock> clock;
    std::unique_ptr<AppManager> tokens;
    std::unique_ptr<DomainFronting> domainFronting;
    std::unique_ptr<NotificationCenter> center;
    std::shared_ptr<FakeReachability> reachability;
    std::shared_ptr<QNetworkAccessManager> network;
    std::unique_ptr<TestServer> server;
    std::unique_ptr<QTemporaryDir> home;
    QString machineIdPath;
    QString productNamePath;
    BundleInfo bundle;
    QList<SentEvent> events;
    QList<SentReport> reports;
    // What happened, in order: "completion", "event25", ... (tests append).
    QStringList trace;
    std::unique_ptr<Networking> networking;
};
