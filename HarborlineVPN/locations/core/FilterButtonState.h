#pragma once

#include <QString>

// What the filter button over the location list shows for the filter
// sheet's P2P entry. Off, it reads "Filter". On, its title names P2P
// ("Filter: P2P"), its accessible name and description say that the filter
// is on, and it is checked: the words carry the mark, so it reads alike in
// the light and the dark appearance and to a screen reader, whatever the
// style makes of a checked button.
struct FilterButtonState {
    QString title;
    QString accessibleName;
    // Also the tooltip; empty while the filter is off.
    QString accessibleDescription;
    bool checked = false;

    static FilterButtonState forP2P(bool on);
};
