#include "FakeStatusNotifierWatcher.h"

#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>

namespace {
const QString kService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kPath = QStringLiteral("/StatusNotifierWatcher");
} // namespace

bool FakeStatusNotifierWatcher::serve(const QDBusConnection& connection) {
    m_connection = connection;
    if (!m_connection.registerObject(kPath, this,
                                     QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals |
                                         QDBusConnection::ExportAllProperties))
        return false;
    m_owners = new QDBusServiceWatcher(QString(), m_connection, QDBusServiceWatcher::WatchForUnregistration, this);
    connect(m_owners, &QDBusServiceWatcher::serviceUnregistered, this, &FakeStatusNotifierWatcher::dropOwner);
    return m_connection.registerService(kService);
}

void FakeStatusNotifierWatcher::RegisterStatusNotifierItem(const QString& service) {
    const QString sender = message().service();
    // Either a bus name or a path on the sender's own connection.
    const QString entry = service.startsWith(QLatin1Char('/')) ? sender + service : service;
    if (m_items.contains(entry))
        return;
    m_items << entry;
    m_ownerOf.insert(entry, sender);
    // An item goes when the connection that registered it leaves the bus.
    m_owners->addWatchedService(sender);
    emit StatusNotifierItemRegistered(entry);
}

void FakeStatusNotifierWatcher::RegisterStatusNotifierHost(const QString&) {
    emit StatusNotifierHostRegistered();
}

void FakeStatusNotifierWatcher::dropOwner(const QString& owner) {
    for (qsizetype i = m_items.size() - 1; i >= 0; --i) {
        const QString item = m_items.at(i);
        if (m_ownerOf.value(item) == owner) {
            m_items.removeAt(i);
            m_ownerOf.remove(item);
            emit StatusNotifierItemUnregistered(item);
        }
    }
}
