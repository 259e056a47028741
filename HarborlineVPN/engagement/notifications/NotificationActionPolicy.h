#pragma once

#include <AppMainTab.h>

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// Which card actions the notification screen carries out. Destinations come
// from the document store, so each is checked before it is used:
// - a web page only over https, on one of the service's own hosts, and only
//   when the destination is one address and nothing else;
// - an application only when its desktop id is on a fixed list;
// - a screen only by its exact name ("settings" is the preferences);
// - an account-site destination only as a path on that site.
class NotificationActionPolicy {
public:
    // The hosts a notification may link to (the service's website, support,
    // members and sign-in sites).
    explicit NotificationActionPolicy(QStringList serviceHosts);
    static NotificationActionPolicy fromBundle();

    // The desktop ids "open-app" may start.
    static const QStringList& allowedDesktopIds();

    std::optional<QUrl> webPage(const QString& destination) const;
    std::optional<QString> desktopId(const QString& destination) const;
    static std::optional<AppMainTab> screen(const QString& destination);
    // The "redirect_to" value of an account-site link.
    static std::optional<QString> memberAreaPath(const QString& destination);

private:
    QStringList m_hosts;
};
