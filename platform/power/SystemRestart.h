#pragma once

#include <QDBusConnection>

// Restarts the computer through logind; "interactive" lets the system ask the
// user for authorisation when the policy wants it.
class SystemRestart {
public:
    explicit SystemRestart(QDBusConnection systemBus);

    // Asks logind to reboot. False, logged, when the request was refused or
    // logind is not there. The answer is not awaited beyond the call itself.
    bool reboot();

private:
    QDBusConnection m_bus;
};
