#pragma once

#include <DBusNameOwner.h>

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <memory>

// One running application per session: the first start owns the bus name
// made from the bundle identifier ("com.volix.mac.HarborlineVPN"), which is
// also how the login-item launcher sees it running. A later start finds the
// name owned, asks the owner to bring its window forward and ends.
//
// Anyone on the session bus may ask to be shown the window; that is all the
// exported object does.
class SingleInstance : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.volix.mac.HarborlineVPN.Application")
public:
    static constexpr const char* ObjectPath = "/com/volix/mac/HarborlineVPN";
    static constexpr const char* InterfaceName = "com.volix.mac.HarborlineVPN.Application";

    enum class Claim {
        // This process owns the name now.
        Primary,
        // Another process owns it; it was asked to show its window.
        AlreadyRunning,
        // No session bus, or the name could not be had for another reason:
        // run without it.
        Unavailable,
    };

    SingleInstance(QDBusConnection bus, QString bundleIdentifier, QObject* parent = nullptr);
    ~SingleInstance() override;

    Claim claim();
    bool ownsName() const { return m_owner && m_owner->owns(); }
    const QString& busName() const { return m_busName; }

    // Asks the process that owns `busName` to show its window.
    static bool activateRunning(const QDBusConnection& bus, const QString& busName);

public Q_SLOTS:
    // Called over the bus by a second start.
    Q_SCRIPTABLE void Activate();

Q_SIGNALS:
    void activationRequested();

private:
    QDBusConnection m_bus;
    QString m_busName;
    std::unique_ptr<DBusNameOwner> m_owner;
    bool m_registered = false;
};
