#include "DBusNameOwner.h"

#include "DBusLogging.h"
#include "DBusNames.h"

#include <QDBusConnectionInterface>
#include <QDBusReply>

DBusNameOwner::DBusNameOwner(QDBusConnection bus, QString name)
    : bus_(std::move(bus)), name_(std::move(name)) {}

DBusNameOwner::~DBusNameOwner() {
    release();
}

bool DBusNameOwner::acquire() {
    if (owns_) {
        return true;
    }
    if (!DBusNames::isValidWellKnownName(name_)) {
        qCWarning(lcDBus) << "Not a well-known bus name:" << name_;
        return false;
    }
    QDBusConnectionInterface* daemon = bus_.isConnected() ? bus_.interface() : nullptr;
    if (daemon == nullptr) {
        qCWarning(lcDBus) << "Cannot take" << name_ << ": not connected to the bus";
        return false;
    }
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = daemon->registerService(
        name_, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid()) {
        qCWarning(lcDBus) << "Cannot take" << name_ << ":" << reply.error().message();
        return false;
    }
    owns_ = reply.value() == QDBusConnectionInterface::ServiceRegistered;
    if (!owns_) {
        qCInfo(lcDBus) << name_ << "is owned by another connection";
    }
    return owns_;
}

void DBusNameOwner::release() {
    if (!owns_) {
        return;
    }
    owns_ = false;
    QDBusConnectionInterface* daemon = bus_.isConnected() ? bus_.interface() : nullptr;
    if (daemon == nullptr) {
        return;
    }
    const QDBusReply<bool> reply = daemon->unregisterService(name_);
    if (!reply.isValid()) {
        qCWarning(lcDBus) << "Cannot give up" << name_ << ":" << reply.error().message();
    }
}
