#include "NotificationActionPolicy.h"

#include <WebLinks.h>

namespace {

bool hasControlOrSpace(const QString& text) {
    for (const QChar c : text) {
        if (c.isSpace() || c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

QString hostOf(const QString& site) {
    return QUrl(site).host().toLower();
}

} // namespace

NotificationActionPolicy::NotificationActionPolicy(QStringList serviceHosts) {
    for (const QString& host : serviceHosts) {
        if (!host.isEmpty())
            m_hosts.append(host.toLower());
    }
}

NotificationActionPolicy NotificationActionPolicy::fromBundle() {
    const WebLinks::Hosts hosts = WebLinks::Hosts::fromBundle();
    return NotificationActionPolicy(
        {hostOf(hosts.website), hostOf(hosts.support), hostOf(hosts.members), hostOf(hosts.signIn)});
}

const QStringList& NotificationActionPolicy::allowedDesktopIds() {
    static const QStringList ids{
        QStringLiteral("org.gnome.Settings"),
        QStringLiteral("org.gnome.Software"),
        QStringLiteral("firefox-esr"),
    };
    return ids;
}

std::optional<QUrl> NotificationActionPolicy::webPage(const QString& destination) const {
    // One address and nothing around it.
    if (destination.isEmpty() || hasControlOrSpace(destination))
        return std::nullopt;
    const QUrl url(destination, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || !url.userInfo().isEmpty())
        return std::nullopt;
    if (!m_hosts.contains(url.host().toLower()))
        return std::nullopt;
    return url;
}

std::optional<QString> NotificationActionPolicy::desktopId(const QString& destination) const {
    if (allowedDesktopIds().contains(destination))
        return destination;
    return std::nullopt;
}

std::optional<AppMainTab> NotificationActionPolicy::screen(const QString& destination) {
    static constexpr struct {
        const char* name;
        AppMainTab tab;
    } kScreens[] = {
        {"dashboard", AppMainTab::Dashboard}, {"locations", AppMainTab::Locations},
        {"support", AppMainTab::Support1},    {"profile", AppMainTab::Profile},
        {"refer-a-friend", AppMainTab::ReferFriend}, {"settings", AppMainTab::Prefences},
    };
    for (const auto& entry : kScreens) {
        if (destination == QLatin1String(entry.name))
            return entry.tab;
    }
    return std::nullopt;
}

std::optional<QString> NotificationActionPolicy::memberAreaPath(const QString& destination) {
    // A path on the account site: "/..." but not "//host", no scheme, no
    // back-slashes (which some browsers read as "/").
    if (!destination.startsWith(QLatin1Char('/')) || destination.startsWith(QLatin1String("//")) ||
        destination.contains(QLatin1Char('\\')) || hasControlOrSpace(destination))
        return std::nullopt;
    const QUrl url(destination, QUrl::StrictMode);
    if (!url.isValid() || !url.isRelative() || !url.host().isEmpty())
        return std::nullopt;
    return destination;
}
