#pragma once

#include "AppMainTab.h"

#include <QList>

#include <optional>

// Where a page request takes the main window's screen container, decided
// without a display; the container carries the decision out.
//
// A request for the dashboard, from wherever it comes (Home, a connection
// starting, a screen's way back, a notification's action, a sign-in), shows
// the dashboard itself, not a page it leads to (the notification centre).
// Every other tab keeps its place, as tabs do: its page shows where it was
// left. At a sign-out every page goes back to its first screen, so that the
// next user, or the same one, starts afresh.
class PageRouting {
public:
    struct Decision {
        bool openSideMenu = false;
        bool closeSideMenu = false;
        // The page to cross-fade to; none: the page that shows stays.
        std::optional<AppMainTab> page;
        // The pages sent back to their first screen.
        QList<AppMainTab> firstScreens;
        bool operator==(const Decision&) const = default;
    };

    // A request for `tab` while `shown` shows (or fades in), the side menu
    // open or not.
    static Decision request(AppMainTab tab, AppMainTab shown, bool sideMenuOpen);

    // The pages that go back to their first screen at a sign-out: all.
    static QList<AppMainTab> afterSignOut();
};
