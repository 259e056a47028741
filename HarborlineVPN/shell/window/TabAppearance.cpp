#include "TabAppearance.h"

namespace TabAppearance {

const char* titleKey(AppMainTab tab) {
    switch (tab) {
    case AppMainTab::Dashboard: return "tab.dashboard";
    case AppMainTab::Locations: return "tab.locations";
    case AppMainTab::Dedicated: return "tab.dedicated";
    case AppMainTab::Support1: return "tab.support";
    case AppMainTab::Profile: return "tab.profile";
    case AppMainTab::ReferFriend: return "tab.refer.friend";
    case AppMainTab::SetupOtherDevices: return "tab.setup.other.devices";
    case AppMainTab::Prefences: return "tab.preferences";
    case AppMainTab::Tabs: return "tab.menu";
    case AppMainTab::About: return "tab.about";
    }
    return "tab.dashboard";
}

const char* iconName(AppMainTab tab) {
    switch (tab) {
    case AppMainTab::Dashboard: return "TabDashboard";
    case AppMainTab::Locations: return "TabLocations";
    case AppMainTab::Dedicated: return "TabDedicated";
    case AppMainTab::Support1: return "TabSupport";
    case AppMainTab::Profile: return "TabProfile";
    case AppMainTab::ReferFriend: return "TabReferFriend";
    case AppMainTab::SetupOtherDevices: return "TabSetupDevices";
    case AppMainTab::Prefences: return "TabPreferences";
    case AppMainTab::Tabs: return "TabMenu";
    case AppMainTab::About: return "TabAbout";
    }
    return "TabDashboard";
}

} // namespace TabAppearance
