#pragma once

#include "ApplicationStarter.h"
#include "LauncherConfig.h"
#include "LauncherNotifications.h"

#include <BundleInfo.h>
#include <DBusNameOwner.h>
#include <DistributedNotificationObserver.h>

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

// The launcher's whole job. At start it ends at once when the application
// runs already; otherwise it registers for the application's quit
// notification, starts the application and waits for that notification.
//
// Every road ends the launcher through `exit`: 0 when the application runs
// or asked it to quit, 1 when it cannot do its job (bundle keys missing, no
// session bus, no usable path, the application did not start).
class AppDelegate : public QObject {
    Q_OBJECT
public:
    // The notification with which the application tells the launcher to
    // quit; its object is the application's bundle identifier.
    static constexpr const char* KillLauncherNotification = LauncherNotifications::KillLauncher;

    using Exit = std::function<void(int exitCode)>;

    // `launcherExecutable` is the launcher's own path and
    // `applicationDirectory` the application's folder relative to the
    // launcher's (see ApplicationLocator).
    AppDelegate(BundleInfo bundle, QString launcherExecutable, QString applicationDirectory,
                QDBusConnection bus, ApplicationStarter& starter, Exit exit, QObject* parent = nullptr);
    ~AppDelegate() override;

    // Runs the start-up decision; call once, from the running event loop.
    void applicationDidFinishLaunching();
    // Ends the launcher normally.
    void terminate();

private:
    void fail(const QString& reason);
    void finish(int exitCode);

    BundleInfo bundle_;
    QString launcherExecutable_;
    QString applicationDirectory_;
    QDBusConnection bus_;
    ApplicationStarter& starter_;
    Exit exit_;
    std::unique_ptr<DBusNameOwner> launcherName_;
    std::unique_ptr<DistributedNotificationObserver> killObserver_;
    bool finished_ = false;
};
