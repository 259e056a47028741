#include "DesktopNotification.h"

#include "DBusLogging.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

#include <atomic>

DesktopNotification::DesktopNotification(QString identifier, QString applicationName, QDBusConnection bus,
                                         QObject* parent)
    : QObject(parent), m_identifier(std::move(identifier)), m_applicationName(std::move(applicationName)),
      m_bus(std::move(bus)) {}

void DesktopNotification::show(const QString& title, const QString& message) {
    m_closeWhenAnswered = false;
    if (m_waiting) {
        m_next = std::make_pair(title, message);
        return;
    }
    send(title, message);
}

void DesktopNotification::send(const QString& title, const QString& message) {
    if (!m_bus.isConnected()) {
        reportUnavailable(QStringLiteral("there is no session bus"));
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(ServiceName), QString::fromLatin1(ObjectPath),
                                                       QString::fromLatin1(InterfaceName), QStringLiteral("Notify"));
    // Presented like a message: with the desktop's message sound, at normal
    // urgency.
    const QVariantMap hints{{QStringLiteral("sound-name"), QStringLiteral("message-new-instant")},
                            {QStringLiteral("urgency"), QVariant::fromValue(uchar(1))}};
    // Application name, id to replace, icon, summary, body, actions, hints,
    // expiry (the service's default).
    call << m_applicationName << m_shownId << QString() << title << message << QStringList() << hints << int(-1);
    m_waiting = true;
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        m_waiting = false;
        const QDBusPendingReply<uint> reply = *finished;
        if (reply.isError())
            reportUnavailable(reply.error().name());
        else
            m_shownId = reply.value();
        if (std::exchange(m_closeWhenAnswered, false)) {
            sendClose();
            return;
        }
        if (m_next) {
            const auto [title, message] = *std::exchange(m_next, std::nullopt);
            send(title, message);
        }
    });
}

void DesktopNotification::close() {
    m_next.reset();
    if (m_waiting) {
        m_closeWhenAnswered = true;
        return;
    }
    sendClose();
}

void DesktopNotification::sendClose() {
    if (m_shownId == 0 || !m_bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(ServiceName), QString::fromLatin1(ObjectPath),
                                                       QString::fromLatin1(InterfaceName),
                                                       QStringLiteral("CloseNotification"));
    call << std::exchange(m_shownId, 0u);
    m_bus.asyncCall(call);
}

void DesktopNotification::reportUnavailable(const QString& why) {
    static std::atomic<bool> reported{false};
    if (!reported.exchange(true))
        qCInfo(lcDBus).noquote() << "desktop notifications are not shown:" << why;
}

namespace {

std::atomic<DesktopNotification*> g_connection{nullptr};

} // namespace

DesktopNotification& DesktopNotification::connection() {
    if (DesktopNotification* set = g_connection.load())
        return *set;
    static DesktopNotification* shared =
        new DesktopNotification(QString::fromLatin1(ConnectionIdentifier), QString::fromLatin1(ConnectionTitle),
                                QDBusConnection::sessionBus(), QCoreApplication::instance());
    return *shared;
}

void DesktopNotification::setConnection(DesktopNotification* banner) {
    g_connection.store(banner);
}

void DesktopNotification::showConnectionNotification(const QString& message) {
    connection().show(QString::fromLatin1(ConnectionTitle), message);
}

void DesktopNotification::closeConnectionNotification() {
    connection().close();
}
