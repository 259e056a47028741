#include "DistributedNotificationCenter.h"

#include "DBusLogging.h"

#include <QDBusMessage>

DistributedNotificationCenter::DistributedNotificationCenter(QDBusConnection bus) : bus_(std::move(bus)) {}

bool DistributedNotificationCenter::post(const QString& name, const QString& object) {
    if (name.isEmpty()) {
        qCWarning(lcDBus) << "A distributed notification needs a name";
        return false;
    }
    QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(DistributedNotification::Path),
                                                     QString::fromLatin1(DistributedNotification::Interface),
                                                     QString::fromLatin1(DistributedNotification::Member));
    signal << name << object;
    if (!bus_.isConnected() || !bus_.send(signal)) {
        qCWarning(lcDBus) << "Could not post" << name << ":" << bus_.lastError().message();
        return false;
    }
    return true;
}

std::unique_ptr<DistributedNotificationObserver>
DistributedNotificationCenter::addObserver(const QString& name, const QString& object,
                                           const QString& senderName,
                                           DistributedNotificationObserver::Handler handler) {
    return std::make_unique<DistributedNotificationObserver>(bus_, name, object, senderName,
                                                             std::move(handler));
}
