// The login-item launcher: started by the desktop session at log-in, it starts
// the application unless that runs already, and quits when the application
// tells it to.
#include "AppDelegate.h"
#include "LauncherBundle.h"
#include "ProcessApplicationStarter.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QMetaObject>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ProcessApplicationStarter starter;
    AppDelegate delegate(LauncherBundle::info(), QCoreApplication::applicationFilePath(),
                         QStringLiteral(HV_LAUNCHER_TO_APPLICATION_DIR), QDBusConnection::sessionBus(),
                         starter, [](int exitCode) { QCoreApplication::exit(exitCode); });
    // Runs once the event loop runs, so that its exit ends the loop.
    QMetaObject::invokeMethod(&delegate, &AppDelegate::applicationDidFinishLaunching, Qt::QueuedConnection);
    return app.exec();
}
