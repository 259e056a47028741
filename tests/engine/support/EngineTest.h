#pragma once

// One engine over the simulated SDK on a manual clock: in-memory stores, a
// private notification centre, and recording fakes for everything the
// engine reports to. Answers of the SDK wait in a queue until the test runs
// them (run() or advance()).
#include "EngineFakes.h"
#include "RecordingKeelManager.h"

#include <AppPreferences.h>
#include <BundleInfo.h>
#include <ErrorSender.h>
#include <EventTracker.h>
#include <ExtensionManager.h>
#include <FirewallManager.h>
#include <Keel.h>
#include <KeelDataFetcher.h>
#include <KeelManager.h>
#include <KeelManagerAdapter.h>
#include <ManualClock.h>
#include <MemoryKeychainBackend.h>
#include <NotificationCenter.h>
#include <PreservedPreferences.h>
#include <User.h>
#include <UserDefaults.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

// Members are public so that tables of cases can arrange the fixture.
class EngineTest : public ::testing::Test {
public:
    static constexpr const char* kOpenVpnId = "com.example.packet-tunnel";
    static constexpr const char* kWireGuardId = "com.example.wireguard-tunnel";
    static constexpr const char* kGroupId = "group.example.shared";
    static constexpr const char* kVpnUser = "vpn-user";

    EngineTest();
    ~EngineTest() override;

    // The stores as the engine sees them.
    User user();
    AppPreferences appPreferences();
    PreservedPreferences preservedPreferences();
    EventTracker eventTracker();

    // A new engine over the fixture's collaborators.
    Keel keel();
    std::shared_ptr<KeelDataFetcher> fetcher();

    // A signed-in, active account with a VPN user name and password.
    void signIn(User::Status status = User::Status::Active);
    // The engine set up (Keel::setupKeel()) for a signed-in user.
    Keel setUpKeel();

    // Runs what the SDK has handed over, also the main queue's turn.
    void run();
    void advance(std::chrono::milliseconds by);

    // Rows as the location lists hold them.
    static std::shared_ptr<KeelDataFetcher::Server> countryRow(const QString& iso, const QString& name);
    static std::shared_ptr<KeelDataFetcher::Server> cityRow(qint64 id, const QString& name,
                                                            const QString& iso);
    static std::shared_ptr<KeelDataFetcher::Server> dedicatedRow(const QString& ip,
                                                                 const QList<DedicatedIPHost>& hosts);
    // The built-in dedicated IP with its two hosts (IKEV and UDP).
    static std::shared_ptr<KeelDataFetcher::Server> builtInDedicatedRow();

    // A connect request from the lists, with a completion that records.
    Keel::ConnectRequest request(std::shared_ptr<KeelDataFetcher::Server> server, bool checkRunning = true);

    // The states posted so far, in order.
    QList<KeelConnectionState> states() const;
    std::vector<Keel::ConnectionInfo> stateInfos() const;
    int sdkCalls(const QString& method) const { return sdk->callLog().count(method); }

    // Declared first so that it outlives everything that holds timers on it.
    ManualClock clock;
    DeliveryQueue queue;
    QTemporaryDir groups;
    std::shared_ptr<UserDefaults> defaults = std::make_shared<UserDefaults>();
    std::shared_ptr<MemoryKeychainBackend> keychain = std::make_shared<MemoryKeychainBackend>();
    NotificationCenter center;
    BundleInfo bundle;
    std::shared_ptr<ExtensionManager> extensions;
    std::shared_ptr<KeelManager> sdk;
    std::shared_ptr<RecordingKeelManager> manager;
    std::shared_ptr<RecordingEventTracking> tracking = std::make_shared<RecordingEventTracking>();
    std::shared_ptr<RecordingErrorSending> reports = std::make_shared<RecordingErrorSending>();
    std::shared_ptr<MemoryHelperTransport> helper;
    std::unique_ptr<FirewallManager> firewall;
    FakeReachability reachability;
    int protocolSheets = 0;
    NotificationRecorder notifications;

    // What the recording completion of request() saw.
    int completions = 0;
    std::optional<EngineError> lastError;
};
