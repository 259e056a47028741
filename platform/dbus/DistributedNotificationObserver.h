#pragma once

#include "DistributedNotification.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <functional>

class QDBusMessage;

// One registration for distributed notifications (made through
// DistributedNotificationCenter::addObserver). The handler runs on the thread
// of this object for each post of the observed name and object that comes
// from the current owner of the sender's well-known name; every other post,
// and any signal with other arguments, is dropped.
class DistributedNotificationObserver : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const DistributedNotification&)>;

    DistributedNotificationObserver(QDBusConnection bus, QString name, QString object, QString senderName,
                                    Handler handler, QObject* parent = nullptr);
    ~DistributedNotificationObserver() override;

    // False when the registration failed (no bus, an invalid sender name, or
    // the bus refused the match); such an observer never hears anything.
    bool isActive() const { return active_; }

private slots:
    void deliver(const QDBusMessage& message);

private:
    QDBusConnection bus_;
    QString name_;
    QString object_;
    QString senderName_;
    Handler handler_;
    bool active_ = false;
};
