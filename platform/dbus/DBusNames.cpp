#include "DBusNames.h"

#include "DBusLogging.h"

#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QStringList>

namespace {

// The bus's limit on the length of a name.
constexpr qsizetype kMaxNameLength = 255;

bool isNameCharacter(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' ||
           c == u'-';
}

} // namespace

QString DBusNames::fromBundleIdentifier(const QString& bundleIdentifier) {
    const QStringList elements = bundleIdentifier.split(u'.');
    if (elements.size() < 2) {
        return {};
    }
    QStringList mapped;
    for (const QString& element : elements) {
        if (element.isEmpty()) {
            return {};
        }
        QString out;
        if (element.front().isDigit()) {
            out += u'_';
        }
        for (const QChar c : element) {
            const bool plain = isNameCharacter(c) && c != u'-';
            out += plain ? c : QChar(u'_');
        }
        mapped.append(out);
    }
    const QString name = mapped.join(u'.');
    return isValidWellKnownName(name) ? name : QString();
}

bool DBusNames::isValidWellKnownName(const QString& name) {
    if (name.isEmpty() || name.size() > kMaxNameLength || name.startsWith(u':')) {
        return false;
    }
    const QStringList elements = name.split(u'.');
    if (elements.size() < 2) {
        return false;
    }
    for (const QString& element : elements) {
        if (element.isEmpty() || element.front().isDigit()) {
            return false;
        }
        for (const QChar c : element) {
            if (!isNameCharacter(c)) {
                return false;
            }
        }
    }
    return true;
}

std::optional<bool> DBusNames::hasOwner(const QDBusConnection& bus, const QString& name) {
    QDBusConnectionInterface* daemon = bus.isConnected() ? bus.interface() : nullptr;
    if (daemon == nullptr) {
        qCWarning(lcDBus) << "Cannot ask who owns" << name << ": not connected to the bus";
        return std::nullopt;
    }
    const QDBusReply<bool> reply = daemon->isServiceRegistered(name);
    if (!reply.isValid()) {
        qCWarning(lcDBus) << "Cannot ask who owns" << name << ":" << reply.error().message();
        return std::nullopt;
    }
    return reply.value();
}

QString DBusNames::ownerOf(const QDBusConnection& bus, const QString& name) {
    QDBusConnectionInterface* daemon = bus.isConnected() ? bus.interface() : nullptr;
    if (daemon == nullptr) {
        return {};
    }
    // Not owned is an error reply (NameHasNoOwner), which reads as empty.
    const QDBusReply<QString> reply = daemon->serviceOwner(name);
    return reply.isValid() ? reply.value() : QString();
}
