#pragma once

#include "AppMainTab.h"
#include "NotificationCenter.h"
#include "ScreenNotificationNames.h"

// Navigation inside the main window, as any screen asks for it: the tab bar
// hears "AppShowController", selects the tab's button and tells the screen
// container to show the page ("OpenViewController").
namespace ShellNavigation {

inline void show(AppMainTab tab, NotificationCenter& center = NotificationCenter::defaultCenter()) {
    center.post(QString::fromLatin1(ScreenNotificationNames::AppShowController), tab);
}

// The tab a navigation notification carries; none for another object.
inline std::optional<AppMainTab> tabOf(const Notification& notification) {
    if (const auto* tab = notification.objectAs<AppMainTab>())
        return *tab;
    return std::nullopt;
}

} // namespace ShellNavigation
