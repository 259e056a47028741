#pragma once

#include <QDBusConnection>
#include <QString>

// Ownership of one well-known name on a bus: while a program owns the name
// derived from its bundle identifier, other programs see it running. The name
// is given up when the owner is released or destroyed (or the connection
// ends with the process).
class DBusNameOwner {
public:
    DBusNameOwner(QDBusConnection bus, QString name);
    ~DBusNameOwner();
    DBusNameOwner(const DBusNameOwner&) = delete;
    DBusNameOwner& operator=(const DBusNameOwner&) = delete;

    // Takes the name when nobody owns it; never queues for it and never takes
    // it from another owner. True when this connection owns it afterwards.
    bool acquire();
    // Gives the name up when owned.
    void release();

    bool owns() const { return owns_; }
    const QString& name() const { return name_; }

private:
    QDBusConnection bus_;
    QString name_;
    bool owns_ = false;
};
