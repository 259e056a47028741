#pragma once

#include "AlertEngine.h"
#include "AppManager.h"
#include "Clock.h"
#include "EventTracker.h"
#include "NotificationCenter.h"

#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>

// What the alerts' answers act on besides the stores and trackers their
// callers pass: the browser, the application's sign-out flow, the relaunch,
// a fresh VPN engine, the kill switch, a fresh analytics tracker (for alerts
// whose caller passes none), the notification centre, the token store's
// shared flags and the clock. An unset member means the process's own,
// resolved when it is used.
//
// The sign-out flow belongs to the application shell, which installs it at
// start-up (setShared()); until then a sign-out answer is only logged.
struct AlertEnvironment {
    // Opens a web page in the user's browser.
    std::function<void(const QUrl&)> openUrl;
    // The application's sign-out entry (it asks first while the VPN is up).
    std::function<void()> logOut;
    // Restarts the application after the given time (ApplicationRelauncher).
    std::function<void(std::chrono::milliseconds)> relaunch;
    // A fresh engine over the shared stores (KeelAlertEngine::makeDefault()).
    std::function<std::shared_ptr<AlertEngine>()> makeEngine;
    // Asks the SDK's firewall manager to release the kill switch; the result
    // is not awaited.
    std::function<void()> releaseKillSwitch;
    // A fresh analytics tracker (EventTracker::makeDefault()).
    std::function<EventTracker()> makeEventTracker;
    NotificationCenter* center = nullptr;
    AppManager* appManager = nullptr;
    Clock* clock = nullptr;

    void open(const QUrl& url) const;
    void signOut() const;
    void relaunchApplication(std::chrono::milliseconds after) const;
    std::shared_ptr<AlertEngine> engine() const;
    void disableFirewall() const;
    EventTracker eventTracker() const;
    NotificationCenter& centerOrDefault() const;
    AppManager& appManagerOrShared() const;
    Clock& clockOrDefault() const;

    // The process's environment (all members unset until the shell installs
    // its own); main thread.
    static AlertEnvironment shared();
    static void setShared(AlertEnvironment environment);
};
