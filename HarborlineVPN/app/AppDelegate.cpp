#include "AppDelegate.h"

#include "AppLogging.h"
#include "LaunchTime.h"
#include "LauncherNotifications.h"

#include <AnalyticsEvent.h>
#include <AppPreferences.h>
#include <DBusNames.h>
#include <DistributedNotificationCenter.h>
#include <KeelVPNStatus.h>

#include <QVariantMap>

AppDelegate::AppDelegate() : AppDelegate(Dependencies{}) {}

AppDelegate::AppDelegate(Dependencies dependencies, QObject* parent)
    : QObject(parent), m_deps(std::move(dependencies)), m_bundle(m_deps.bundle.value_or(BundleInfo::main())),
      m_defaults(m_deps.defaults ? *m_deps.defaults : UserDefaults::standard()),
      m_clock(m_deps.clock ? *m_deps.clock : Clock::defaultClock()),
      m_sessionBus(m_deps.sessionBus.value_or(QDBusConnection::sessionBus())), m_reloadTimer(m_clock),
      m_loadTimer(m_clock) {
    if (!m_deps.makeEventTracker) {
        m_deps.makeEventTracker = [] { return EventTracker::makeDefault(); };
    }
    if (!m_deps.makeKeel) {
        m_deps.makeKeel = [] { return Keel::makeDefault(); };
    }
    if (!m_deps.makeDataFetcher) {
        m_deps.makeDataFetcher = [] { return KeelDataFetcher::makeDefault(); };
    }
    if (!m_deps.makeUser) {
        m_deps.makeUser = [] { return User(); };
    }
    if (!m_deps.makePreservedPreferences) {
        m_deps.makePreservedPreferences = [] { return PreservedPreferences(); };
    }
}

AppDelegate::~AppDelegate() = default;

QString AppDelegate::appVersion(const BundleInfo& bundle) {
    return QStringLiteral("%1 (%2)")
        .arg(bundle.value(QString::fromLatin1(BundleInfo::ShortVersionKey)),
             bundle.value(QString::fromLatin1(BundleInfo::BuildNumberKey)));
}

void AppDelegate::applicationDidFinishLaunching() {
    trackLaunchTime();
    recordVersion();
    m_wake = std::make_unique<WakeObserver>(m_deps.systemBus, [this] { macDidWake(); });
    m_wake->start();
    stopLauncher();
    logNotificationPermission();
    setUpSdk();
    applyLoginItem();
    scheduleLocationReload();
}

void AppDelegate::trackLaunchTime() {
    const double started = m_deps.launchStartTime.value_or(LaunchTime::launchStartTime());
    const double now = static_cast<double>(m_clock.now().toMSecsSinceEpoch()) / 1000.0;
    const double launchTime = (now - started) * 1000.0;
    qCInfo(lcApp) << "Launched in" << launchTime << "ms";
    m_deps.makeEventTracker().track(AnalyticsEvent::AppLaunched,
                                    QVariantMap{{QStringLiteral("launch_time"), launchTime}});
}

void AppDelegate::recordVersion() {
    const QString key = QString::fromLatin1(AppPreferences::VersionKey);
    const QString current = appVersion(m_bundle);
    const std::optional<QString> stored = m_defaults.string(key);
    if (!stored) {
        m_defaults.setString(key, current);
        return;
    }
    if (*stored == current) {
        return;
    }
    m_deps.makeUser().setReadNotificationsFromFirestoreCache(true);
    m_deps.makeEventTracker().track(AnalyticsEvent::AppUpdated, QVariantMap{{QStringLiteral("from"), *stored},
                                                                            {QStringLiteral("to"), current}});
    m_defaults.setString(key, current);
    qCInfo(lcApp) << "Updated from" << *stored << "to" << current;
}

void AppDelegate::stopLauncher() {
    const QString launcherId = m_bundle.value(QString::fromLatin1(BundleInfo::LauncherBundleIdentifierKey));
    const QString launcherBusName = DBusNames::fromBundleIdentifier(launcherId);
    if (launcherBusName.isEmpty() || !m_sessionBus.isConnected()) {
        return;
    }
    if (!DBusNames::hasOwner(m_sessionBus, launcherBusName).value_or(false)) {
        return;
    }
    const QString ownId = m_bundle.value(QString::fromLatin1(BundleInfo::BundleIdentifierKey));
    qCInfo(lcApp) << "The launcher runs; telling it to quit";
    DistributedNotificationCenter(m_sessionBus).post(QString::fromLatin1(LauncherNotifications::KillLauncher),
                                                     ownId);
}

void AppDelegate::logNotificationPermission() {
    // The desktop's notification service needs no permission.
    qCDebug(lcApp) << "Notifications need no permission here";
}

void AppDelegate::setUpSdk() {
    m_deps.makeKeel().setupKeel();
}

void AppDelegate::applyLoginItem() {
    const QString launcherId = m_bundle.value(QString::fromLatin1(BundleInfo::LauncherBundleIdentifierKey));
    const bool enabled = m_deps.makePreservedPreferences().launchOnStartUp();
    const LoginItem item = m_deps.loginItem.value_or(LoginItem::makeDefault());
    if (!item.setEnabled(launcherId, enabled)) {
        qCInfo(lcApp) << "The login item could not be" << (enabled ? "enabled" : "disabled");
    }
}

void AppDelegate::scheduleLocationReload() {
    m_reloadTimer.start(LocationReloadDelay, [this] { reloadLocationsIfEmpty(); });
}

void AppDelegate::reloadLocationsIfEmpty() {
    if (!AppPreferences(m_defaults).countries().isEmpty()) {
        return;
    }
    m_loadTimer.start(LocationLoadDelay, [this] { loadLocations(); });
}

void AppDelegate::loadLocations() {
    m_deps.makeDataFetcher()->fetchCountries({}, [](const KeelDataFetcher::ServerList&, bool failed) {
        if (failed)
            qCInfo(lcApp) << "The countries could not be fetched";
        else
            qCInfo(lcApp) << "Fetched countries successfully";
    });
}

void AppDelegate::macDidWake() {
    if (!m_deps.makePreservedPreferences().autoConnectFromSleep()) {
        return;
    }
    const Keel keel = m_deps.makeKeel();
    const int status = keel.keelManager().getCurrentVPNStatus();
    if (status == KeelVPNStatus::Connected || status == KeelVPNStatus::Connecting) {
        return;
    }
    if (!m_deps.makeUser().loggedIn()) {
        return;
    }
    qCInfo(lcApp) << "Reconnecting after wake";
    keel.reconnect();
}

void AppDelegate::applicationWillTerminate() {
    if (m_terminated) {
        return;
    }
    m_terminated = true;
    // The "check for updates" choice is the user's: a remind-me-later only
    // lasts for the session, so nothing is written back here.
    m_reloadTimer.stop();
    m_loadTimer.stop();
    if (m_wake) {
        m_wake->stop();
    }
}
