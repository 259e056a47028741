#include "DistributedNotificationObserver.h"

#include "DBusLogging.h"
#include "DBusNames.h"

#include <QDBusMessage>

namespace {

QString path() {
    return QString::fromLatin1(DistributedNotification::Path);
}
QString interface() {
    return QString::fromLatin1(DistributedNotification::Interface);
}
QString member() {
    return QString::fromLatin1(DistributedNotification::Member);
}

} // namespace

DistributedNotificationObserver::DistributedNotificationObserver(QDBusConnection bus, QString name,
                                                                 QString object, QString senderName,
                                                                 Handler handler, QObject* parent)
    : QObject(parent), bus_(std::move(bus)), name_(std::move(name)), object_(std::move(object)),
      senderName_(std::move(senderName)), handler_(std::move(handler)) {
    if (name_.isEmpty() || !handler_) {
        qCWarning(lcDBus) << "An observer needs a notification name and a handler";
        return;
    }
    if (!DBusNames::isValidWellKnownName(senderName_)) {
        qCWarning(lcDBus) << "Not observing" << name_ << ": invalid sender name" << senderName_;
        return;
    }
    if (!bus_.isConnected()) {
        qCWarning(lcDBus) << "Not observing" << name_ << ": not connected to the bus";
        return;
    }
    // Naming the sender makes the bus deliver only the signals of the
    // current owner of that name; deliver() checks again.
    active_ = bus_.connect(senderName_, path(), interface(), member(), this, SLOT(deliver(QDBusMessage)));
    if (!active_) {
        qCWarning(lcDBus) << "Not observing" << name_ << ":" << bus_.lastError().message();
    }
}

DistributedNotificationObserver::~DistributedNotificationObserver() {
    if (active_) {
        bus_.disconnect(senderName_, path(), interface(), member(), this, SLOT(deliver(QDBusMessage)));
    }
}

void DistributedNotificationObserver::deliver(const QDBusMessage& message) {
    if (!active_ || message.type() != QDBusMessage::SignalMessage ||
        message.signature() != QLatin1String(DistributedNotification::Signature)) {
        return;
    }
    const QList<QVariant> arguments = message.arguments();
    DistributedNotification notification{arguments.at(0).toString(), arguments.at(1).toString(),
                                         message.service()};
    if (notification.name != name_ || (!object_.isEmpty() && notification.object != object_)) {
        return;
    }
    const QString owner = DBusNames::ownerOf(bus_, senderName_);
    if (owner.isEmpty() || owner != notification.sender) {
        qCWarning(lcDBus) << "Ignoring" << notification.name << "from" << notification.sender
                          << ": it does not own" << senderName_;
        return;
    }
    // The handler may end this observer; it runs from a copy.
    const Handler handler = handler_;
    handler(notification);
}
