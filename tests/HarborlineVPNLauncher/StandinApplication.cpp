// Stands in for the application in the launcher's tests: owns the bus name of
// the bundle identifier in HV_STANDIN_BUNDLE_ID (the application's by
// default) and posts distributed notifications when told to through its
// object "/standin". Ends when told to, when its bus goes away, or after a
// minute at the latest.
#include <DBusNameOwner.h>
#include <DBusNames.h>
#include <DistributedNotificationCenter.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QObject>
#include <QTimer>

#include <cstdio>

namespace {

class StandinControl : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.volix.mac.test.Standin")
public:
    explicit StandinControl(QDBusConnection bus) : bus_(std::move(bus)) {}

public slots:
    bool Post(const QString& name, const QString& object) {
        return DistributedNotificationCenter(bus_).post(name, object);
    }
    void Quit() { QCoreApplication::quit(); }

private:
    QDBusConnection bus_;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString bundleIdentifier =
        qEnvironmentVariable("HV_STANDIN_BUNDLE_ID", QStringLiteral("com.volix.mac.HarborlineVPN"));
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::fprintf(stderr, "stand-in: no session bus\n");
        return 1;
    }
    StandinControl control(bus);
    if (!bus.registerObject(QStringLiteral("/standin"), &control, QDBusConnection::ExportAllSlots)) {
        return 1;
    }
    DBusNameOwner name(bus, DBusNames::fromBundleIdentifier(bundleIdentifier));
    if (!name.acquire()) {
        std::fprintf(stderr, "stand-in: the application's name is taken\n");
        return 1;
    }

    QTimer busWatch;
    QObject::connect(&busWatch, &QTimer::timeout, &app, [&bus] {
        if (!bus.isConnected()) {
            QCoreApplication::quit();
        }
    });
    busWatch.start(100);
    QTimer::singleShot(60000, &app, &QCoreApplication::quit);
    return app.exec();
}

#include "StandinApplication.moc"
