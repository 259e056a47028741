#include "AppDelegate.h"

#include "ApplicationLocator.h"
#include "LauncherLogging.h"

#include <DBusNames.h>
#include <DistributedNotificationCenter.h>

#include <QDBusError>

AppDelegate::AppDelegate(BundleInfo bundle, QString launcherExecutable, QString applicationDirectory,
                         QDBusConnection bus, ApplicationStarter& starter, Exit exit, QObject* parent)
    : QObject(parent), bundle_(std::move(bundle)), launcherExecutable_(std::move(launcherExecutable)),
      applicationDirectory_(std::move(applicationDirectory)), bus_(std::move(bus)), starter_(starter),
      exit_(std::move(exit)) {}

AppDelegate::~AppDelegate() = default;

void AppDelegate::applicationDidFinishLaunching() {
    QString error;
    const std::optional<LauncherConfig> config = LauncherConfig::fromBundle(bundle_, &error);
    if (!config) {
        fail(QStringLiteral("Cannot start the application: ") + error);
        return;
    }
    if (!bus_.isConnected()) {
        fail(QStringLiteral("Cannot start the application: no session bus (%1)")
                 .arg(bus_.lastError().message()));
        return;
    }

    const std::optional<bool> running = DBusNames::hasOwner(bus_, config->applicationBusName);
    if (!running) {
        fail(QStringLiteral("Cannot tell whether %1 runs").arg(config->applicationBundleIdentifier));
        return;
    }
    if (*running) {
        qCInfo(lcLauncher) << config->applicationBundleIdentifier << "runs already; nothing to start";
        finish(0);
        return;
    }

    // Only the running application may end the launcher: the quit notice
    // counts when it carries the application's identifier and comes from the
    // owner of the application's bus name.
    DistributedNotificationCenter center(bus_);
    killObserver_ =
        center.addObserver(QString::fromLatin1(KillLauncherNotification), config->applicationBundleIdentifier,
                           config->applicationBusName, [this](const DistributedNotification& notification) {
                               qCInfo(lcLauncher) << "Asked to quit by" << notification.object << "from"
                                                  << notification.sender;
                               terminate();
                           });
    if (!killObserver_->isActive()) {
        fail(QStringLiteral("Cannot listen for the application's quit notification"));
        return;
    }
    // Owned before the application starts, so that it finds the launcher
    // running and tells it to quit. Another launcher holding the name is
    // told too: the notification goes to every observer.
    launcherName_ = std::make_unique<DBusNameOwner>(bus_, config->launcherBusName);
    if (!launcherName_->acquire()) {
        qCWarning(lcLauncher) << "Another launcher owns" << config->launcherBusName;
    }

    const std::optional<QString> executable = ApplicationLocator::locate(
        launcherExecutable_, applicationDirectory_, config->applicationName, &error);
    if (!executable) {
        fail(QStringLiteral("Cannot find the application: ") + error);
        return;
    }
    if (!starter_.launch(*executable, &error)) {
        fail(QStringLiteral("Cannot start the application: ") + error);
        return;
    }
    qCInfo(lcLauncher) << "Started" << *executable << "; waiting for it to ask the launcher to quit";
}

void AppDelegate::terminate() {
    finish(0);
}

void AppDelegate::fail(const QString& reason) {
    qCCritical(lcLauncher).noquote() << reason;
    finish(1);
}

void AppDelegate::finish(int exitCode) {
    if (finished_) {
        return;
    }
    finished_ = true;
    // The observer and the bus name go with this object: this may run inside
    // the observer's own delivery.
    exit_(exitCode);
}
