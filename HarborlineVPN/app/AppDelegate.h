#pragma once

#include "WakeObserver.h"

#include <BundleInfo.h>
#include <Clock.h>
#include <EventTracker.h>
#include <Keel.h>
#include <KeelDataFetcher.h>
#include <LoginItem.h>
#include <PreservedPreferences.h>
#include <User.h>
#include <UserDefaults.h>

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// What runs once per launch and belongs to no screen: the launch-time event,
// the version bookkeeping, the wake reconnect, stopping the login-item
// launcher, the SDK set-up, the login item and the delayed location load;
// and the tidy-up at termination. Main thread only.
//
// Quitting itself is QuitController's; the delegate only tidies up when it
// has decided.
class AppDelegate : public QObject {
    Q_OBJECT
public:
    // The collaborators; an unset member takes the process's own.
    struct Dependencies {
        std::optional<BundleInfo> bundle;                  // BundleInfo::main()
        UserDefaults* defaults = nullptr;                  // the standard store
        Clock* clock = nullptr;                            // the default clock
        std::function<EventTracker()> makeEventTracker;    // EventTracker::makeDefault()
        std::function<Keel()> makeKeel;                    // Keel::makeDefault()
        std::function<std::shared_ptr<KeelDataFetcher>()> makeDataFetcher; // KeelDataFetcher::makeDefault()
        std::function<User()> makeUser;                    // User()
        std::function<PreservedPreferences()> makePreservedPreferences; // PreservedPreferences()
        std::optional<LoginItem> loginItem;                // LoginItem::makeDefault()
        // The bus the launcher listens on; the application owns its name there.
        std::optional<QDBusConnection> sessionBus;         // the session bus
        // The bus logind announces sleep and wake on; none: the system bus.
        std::optional<QDBusConnection> systemBus;
        // Seconds since the epoch at which main() ran; none: LaunchTime.
        std::optional<double> launchStartTime;
    };

    static constexpr std::chrono::milliseconds LocationReloadDelay{1000};
    static constexpr std::chrono::milliseconds LocationLoadDelay{2000};

    AppDelegate();
    explicit AppDelegate(Dependencies dependencies, QObject* parent = nullptr);
    ~AppDelegate() override;

    // The launch steps, in order. Call once, with the event loop running or
    // about to run; the application owns its bus name already.
    void applicationDidFinishLaunching();
    // logind reported the end of a sleep: reconnects when the user asked for
    // it, is signed in and no tunnel is up or coming.
    void macDidWake();
    // The tidy-up before the process ends: stops the timers and the wake
    // listening. (The stores are saved after it, as the last step of a quit.)
    void applicationWillTerminate();

    // The version text the bookkeeping compares: "<short version> (<build>)".
    static QString appVersion(const BundleInfo& bundle);

    // The login item's state as the user chose it; applied at launch and
    // whenever the choice changes.
    void applyLoginItem();

    bool isListeningForWake() const { return m_wake && m_wake->isListening(); }

private:
    void trackLaunchTime();
    void recordVersion();
    void stopLauncher();
    void logNotificationPermission();
    void setUpSdk();
    void scheduleLocationReload();
    void reloadLocationsIfEmpty();
    void loadLocations();

    Dependencies m_deps;
    BundleInfo m_bundle;
    UserDefaults& m_defaults;
    Clock& m_clock;
    QDBusConnection m_sessionBus;
    std::unique_ptr<WakeObserver> m_wake;
    ScopedTimer m_reloadTimer;
    ScopedTimer m_loadTimer;
    bool m_terminated = false;
};
