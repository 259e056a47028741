#pragma once

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QString>

// Keeps the computer from sleeping while held: a logind inhibitor lock
// ("sleep:idle", mode "block") taken over the system bus. logind keeps the
// lock as long as the file descriptor it handed out stays open; release()
// closes it. Main thread.
class SleepInhibitor {
public:
    static constexpr const char* Service = "org.freedesktop.login1";
    static constexpr const char* Path = "/org/freedesktop/login1";
    static constexpr const char* Interface = "org.freedesktop.login1.Manager";
    static constexpr const char* What = "sleep:idle";
    static constexpr const char* Mode = "block";

    // `who` names the application in logind's list of inhibitors.
    SleepInhibitor(QDBusConnection systemBus, QString who);

    enum class Result {
        Held,
        // No system bus, or no logind answering on it: trying again
        // changes nothing.
        Unavailable,
        // logind answered and refused.
        Refused,
    };

    // Takes the lock with `why` as the reason; Held also when it was held
    // already. The other results are logged.
    Result acquire(const QString& why);
    // Lets the computer sleep again; nothing when no lock is held.
    void release();
    bool isHeld() const { return m_lock.isValid(); }

private:
    QDBusConnection m_bus;
    QString m_who;
    QDBusUnixFileDescriptor m_lock;
};
