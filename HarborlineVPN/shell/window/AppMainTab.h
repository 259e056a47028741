#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// The main window's screens. The raw value is both the tag of the screen's
// tab-bar button and the index of its page in the screen container; it
// travels as the object of "AppShowController" and "OpenViewController".
enum class AppMainTab : int {
    Dashboard = 0,
    Locations = 1,
    Dedicated = 2,
    Support1 = 3,
    Profile = 4,
    ReferFriend = 5,
    SetupOtherDevices = 6,
    Prefences = 7,
    Tabs = 8, // the side menu, opened over the current screen
    About = 9,
};

inline constexpr int AppMainTabCount = 10;

// 0 to 9; any other integer gives none.
inline std::optional<AppMainTab> appMainTabFromRawValue(qint64 rawValue) {
    if (rawValue < 0 || rawValue >= AppMainTabCount)
        return std::nullopt;
    return AppMainTab(int(rawValue));
}

inline int rawValue(AppMainTab tab) {
    return int(tab);
}

// The case name, for logs.
inline QString appMainTabName(AppMainTab tab) {
    static const char* const names[AppMainTabCount] = {
        "Dashboard", "Locations", "Dedicated", "Support1", "Profile",
        "ReferFriend", "SetupOtherDevices", "Prefences", "Tabs", "About"};
    return QString::fromLatin1(names[rawValue(tab)]);
}
