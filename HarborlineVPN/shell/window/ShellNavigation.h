#pragma once

#include "AppMainTab.h"
#include "NotificationCenter.h"
#include "PreferencesPane.h"
#include "ScreenNotificationNames.h"

#include <optional>

// Navigation inside the main window, as any screen asks for it: the tab bar
// hears "AppShowController", selects the tab's button and tells the screen
// container to show the page ("OpenViewController").
namespace ShellNavigation {

inline void show(AppMainTab tab, NotificationCenter& center = NotificationCenter::defaultCenter()) {
    center.post(QString::fromLatin1(ScreenNotificationNames::AppShowController), tab);
}

// Opens the preferences window on `pane`; without one the window opens on
// the protocol pane while a VPN system extension needs attention there, else
// where it was. The program's composition answers it.
inline void showPreferences(std::optional<PreferencesPane> pane,
                            NotificationCenter& center = NotificationCenter::defaultCenter()) {
    const QString name = QString::fromLatin1(ScreenNotificationNames::ShowPreferencesWindow);
    if (pane)
        center.post(name, *pane);
    else
        center.post(name);
}

// The pane a preferences request carries; none for another object.
inline std::optional<PreferencesPane> paneOf(const Notification& notification) {
    if (const auto* pane = notification.objectAs<PreferencesPane>())
        return *pane;
    return std::nullopt;
}

// The tab a navigation notification carries; none for another object.
inline std::optional<AppMainTab> tabOf(const Notification& notification) {
    if (const auto* tab = notification.objectAs<AppMainTab>())
        return *tab;
    return std::nullopt;
}

} // namespace ShellNavigation
