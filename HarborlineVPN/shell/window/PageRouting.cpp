#include "PageRouting.h"

PageRouting::Decision PageRouting::request(AppMainTab tab, AppMainTab shown, bool sideMenuOpen) {
    Decision decision;
    if (tab == AppMainTab::Tabs) {
        decision.openSideMenu = !sideMenuOpen;
        return decision;
    }
    decision.closeSideMenu = sideMenuOpen;
    if (tab == AppMainTab::Dashboard)
        decision.firstScreens.append(AppMainTab::Dashboard);
    // Home from the menu over the dashboard only slides the menu out; over
    // any other page it also goes home (the side menu is this window's only
    // tab bar: Home must lead home).
    if (!(tab == AppMainTab::Dashboard && sideMenuOpen && shown == AppMainTab::Dashboard))
        decision.page = tab;
    return decision;
}

QList<AppMainTab> PageRouting::afterSignOut() {
    QList<AppMainTab> tabs;
    for (int raw = 0; raw < AppMainTabCount; ++raw) {
        if (AppMainTab(raw) != AppMainTab::Tabs)
            tabs.append(AppMainTab(raw));
    }
    return tabs;
}
