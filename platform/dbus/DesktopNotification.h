#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <optional>

// Notifications on the desktop through the session bus's notification
// service (org.freedesktop.Notifications). One DesktopNotification stands for
// one identifier: each show() replaces the banner it showed before, so the
// desktop keeps at most one of it (the connection banner "HarborlineVPN" of
// every connect and disconnect). Banners are shown with the desktop's
// message sound, also while the application is in front.
//
// Calls do not wait for the service. Without a session bus or a service the
// first failure is logged once for the process and nothing else happens.
class DesktopNotification : public QObject {
    Q_OBJECT
public:
    static constexpr const char* ServiceName = "org.freedesktop.Notifications";
    static constexpr const char* ObjectPath = "/org/freedesktop/Notifications";
    static constexpr const char* InterfaceName = "org.freedesktop.Notifications";
    // The identifier of the connection banner, and its title.
    static constexpr const char* ConnectionIdentifier = "HarborlineVPNConnectionNotification";
    static constexpr const char* ConnectionTitle = "HarborlineVPN";

    explicit DesktopNotification(QString identifier, QString applicationName = QLatin1String(ConnectionTitle),
                                 QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);

    // Shows `message` under `title`, in place of this identifier's last banner.
    void show(const QString& title, const QString& message);
    // Takes this identifier's banner off the desktop, also one whose answer
    // is still on its way; a banner asked for but not yet sent is dropped.
    void close();

    const QString& identifier() const { return m_identifier; }
    // The service's id of the last banner shown; 0 before the first answer.
    uint shownId() const { return m_shownId; }

    // The process's connection banner: the one set, else one on the session
    // bus.
    static DesktopNotification& connection();
    // Makes `banner` the process's connection banner (none: the session
    // bus's again). The caller keeps it alive while it is set.
    static void setConnection(DesktopNotification* banner);
    // Shows `message` as the connection banner ("HarborlineVPN").
    static void showConnectionNotification(const QString& message);
    // Takes the connection banner off the desktop.
    static void closeConnectionNotification();

private:
    void send(const QString& title, const QString& message);
    void sendClose();
    static void reportUnavailable(const QString& why);

    QString m_identifier;
    QString m_applicationName;
    QDBusConnection m_bus;
    uint m_shownId = 0;
    bool m_waiting = false;
    // close() came while a banner's answer was on its way.
    bool m_closeWhenAnswered = false;
    // The banner asked for while the answer to the last one is on its way:
    // it goes out once the id to replace is known.
    std::optional<std::pair<QString, QString>> m_next;
};
