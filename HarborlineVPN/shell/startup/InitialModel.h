#pragma once

#include "AfterTunnelDown.h"
#include "AppManager.h"
#include "AppPreferences.h"
#include "BundleInfo.h"
#include "Clock.h"
#include "DedicatedIpResponseModel.h"
#include "InitialModelStatus.h"
#include "Keel.h"
#include "KeelDataFetcher.h"
#include "NotificationCenter.h"
#include "PreservedPreferences.h"
#include "User.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class Networking;

// What the start-up model uses besides its collaborators; an unset member
// takes the process's own.
struct InitialModelEnvironment {
    NotificationCenter* center = nullptr;
    Clock* clock = nullptr;
    AppManager* appManager = nullptr;
    std::optional<BundleInfo> bundle;
    // The silent version check (HarborlineVPNService).
    std::function<void()> checkVersion;
    // The profile refresh of a signed-in user (ProfileModel).
    std::function<void()> refreshProfile;
    // Registers the screens' value transformers.
    std::function<void()> registerValueTransformers;
    // The sign-out flow, asking first while connected (SignOutFlow).
    std::function<void(std::function<void(bool signedOut)>)> signOut;
    // Puts the refusal of the auto-connect on screen (ConnectRefusalAlerts).
    std::function<void(KeelConnectRequest&)> attachRefusalAlerts;
    // How the kill switch is released after the start-up disconnect.
    AfterTunnelDown::FirewallRelease releaseKillSwitch;
};

// The model behind the start-up routing screen. Built with the screen, it
//
//  - restores the stored tokens, runs the silent update check and, for a
//    signed-in user, the profile refresh, and registers the value
//    transformers;
//  - on "KeelSDKInitialized" disconnects a tunnel left over from before
//    (waiting until it is down and the kill switch released, then refreshing
//    the recommended location), or else refreshes the recommended location;
//    and 3.0 s later connects automatically when the user asked for that on
//    launch: never while a forced update is pending, a tunnel is up, or a
//    leftover tunnel was cleared in this launch;
//  - turns sign-in changes, update-check replies and VPN states into
//    statuses for its delegate (InitialModelStatus);
//  - fetches the dedicated IP when the VPN account changes;
//  - checks the version of the local data store.
//
// The observers are on the notification centre for the model's lifetime.
// Main thread; observers run on the posting thread.
class InitialModel {
public:
    using Status = InitialModelStatus;
    using Server = KeelDataFetcherTypes::Server;
    using ServerPtr = std::shared_ptr<Server>;
    using SignOut = std::function<void(std::function<void(bool signedOut)>)>;

    static constexpr std::chrono::milliseconds AutoConnectDelay{3000};

    using Environment = InitialModelEnvironment;

    InitialModel(AppPreferences appPreferences, User user, Keel keel,
                 std::shared_ptr<KeelDataFetcher> keelDataFetcher, PreservedPreferences preference,
                 Networking& networkingManager, Environment environment = {});
    ~InitialModel();
    InitialModel(const InitialModel&) = delete;
    InitialModel& operator=(const InitialModel&) = delete;

    // Over the standard stores, default engine and fetcher, the shared
    // back-end client and the process's services.
    static std::unique_ptr<InitialModel> makeDefault();

    InitialModelDelegate* delegate() const { return m_delegate; }
    void setDelegate(InitialModelDelegate* delegate) { m_delegate = delegate; }
    bool showDashboard() const { return m_showDashboard; }
    const Keel& keel() const { return m_keel; }

    // The SDK's status is 2 (connecting) or 3 (connected).
    bool isConnectingOrConnected() const;

    // True when the bundle's data-store version differs from the stored one:
    // the sign-out flow then runs (asking first while connected), and once
    // the user is signed out the new version is stored and `whenSignedOut`
    // runs; declining keeps the old version, so the next launch asks again.
    bool checkDataStoreVersion(std::function<void()> whenSignedOut = nullptr);

    // Steps that the notifications and the timer run; public for the screen
    // and for tests.
    void startAfterKeelReady();
    void checkForAutoConnect();
    void connectToRecommendedServer();
    void fetchDedicatedIP();

    // The offered version of the stored update record, as compareVersions()
    // sees it for the running version.
    int storedUpdateOffer() const;

private:
    void runLaunchChecks();
    void addObservers();
    void report(const Status& status);
    void connect(const ServerPtr& server, KeelTypes::SelectedInterface selectedInterface);
    void requestRecommendedLocation();
    void loggedInPreferenceChanged(const Notification& notification);
    void updateApiResponded(const Notification& notification);
    void keelStateDidChanged(const Notification& notification);
    void storeDedicatedServer(const DedicatedIpResponseDetail& detail);
    QString runningVersion() const;

    AppPreferences m_appPreferences;
    PreservedPreferences m_preference;
    User m_user;
    Keel m_keel;
    std::shared_ptr<KeelDataFetcher> m_keelDataFetcher;
    Networking& m_networkingManager;
    Environment m_environment;
    NotificationCenter& m_center;
    Clock& m_clock;
    AppManager& m_appManager;
    BundleInfo m_bundle;
    InitialModelDelegate* m_delegate = nullptr;
    bool m_showDashboard = false;
    bool m_leftoverTunnelCleared = false;
    ScopedTimer m_autoConnectTimer;
    std::shared_ptr<AfterTunnelDown> m_startupDisconnect;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::vector<NotificationCenter::Observation> m_observations;
};
