#include "AlertEnvironment.h"

#include "AlertLogging.h"
#include "ApplicationRelauncher.h"
#include "FirewallManager.h"
#include "KeelAlertEngine.h"

#include <QDesktopServices>

#include <mutex>

namespace {

std::mutex g_mutex;

AlertEnvironment& sharedEnvironment() {
    static AlertEnvironment environment;
    return environment;
}

} // namespace

void AlertEnvironment::open(const QUrl& url) const {
    if (openUrl) {
        openUrl(url);
        return;
    }
    if (!QDesktopServices::openUrl(url))
        qCWarning(lcAlerts) << "the browser could not open" << url.adjusted(QUrl::RemoveQuery).toString();
}

void AlertEnvironment::signOut() const {
    if (logOut) {
        logOut();
        return;
    }
    qCWarning(lcAlerts) << "sign-out asked for, but no sign-out flow is installed";
}

void AlertEnvironment::relaunchApplication(std::chrono::milliseconds after) const {
    if (relaunch) {
        relaunch(after);
        return;
    }
    ApplicationRelauncher({}, {}, {}, std::nullopt, clockOrDefault()).relaunch(after);
}

std::shared_ptr<AlertEngine> AlertEnvironment::engine() const {
    return makeEngine ? makeEngine() : KeelAlertEngine::makeDefault();
}

void AlertEnvironment::disableFirewall() const {
    if (releaseKillSwitch) {
        releaseKillSwitch();
        return;
    }
    FirewallManager::shared().disableFirewall([](bool released) {
        if (!released)
            qCWarning(lcAlerts) << "the kill switch could not be released";
    });
}

EventTracker AlertEnvironment::eventTracker() const {
    return makeEventTracker ? makeEventTracker() : EventTracker::makeDefault();
}

NotificationCenter& AlertEnvironment::centerOrDefault() const {
    return center ? *center : NotificationCenter::defaultCenter();
}

AppManager& AlertEnvironment::appManagerOrShared() const {
    return appManager ? *appManager : AppManager::shared();
}

Clock& AlertEnvironment::clockOrDefault() const {
    return clock ? *clock : Clock::defaultClock();
}

AlertEnvironment AlertEnvironment::shared() {
    std::lock_guard lock(g_mutex);
    return sharedEnvironment();
}

void AlertEnvironment::setShared(AlertEnvironment environment) {
    std::lock_guard lock(g_mutex);
    sharedEnvironment() = std::move(environment);
}
