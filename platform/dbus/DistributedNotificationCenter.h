#pragma once

#include "DistributedNotification.h"
#include "DistributedNotificationObserver.h"

#include <QDBusConnection>
#include <QString>

#include <memory>

// Notifications between programs over one bus connection (see
// DistributedNotification for how they travel).
//
// Any program on the bus can post, so an observer names the program it
// listens to: only a post from the connection that owns that program's
// well-known bus name at the time reaches it.
class DistributedNotificationCenter {
public:
    explicit DistributedNotificationCenter(QDBusConnection bus = QDBusConnection::sessionBus());

    // Posts `name` with `object` to every observer on the bus. False when the
    // bus did not take the signal. A program that observers know by its
    // well-known name must own that name before it posts.
    bool post(const QString& name, const QString& object = {});

    // Observes the posts of `name` whose object equals `object` (any object
    // when `object` is empty) and that come from the owner of the well-known
    // name `senderName`. The observer stays registered while the returned
    // object lives; check isActive() for a failed registration.
    std::unique_ptr<DistributedNotificationObserver>
    addObserver(const QString& name, const QString& object, const QString& senderName,
                DistributedNotificationObserver::Handler handler);

private:
    QDBusConnection bus_;
};
