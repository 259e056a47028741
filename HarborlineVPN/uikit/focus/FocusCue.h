#pragma once

#include <QtCore/qnamespace.h>

// Whether the keyboard focus shows its ring, as desktops decide it: the
// ring shows once the keyboard moves the focus (Tab, Shift+Tab, a shortcut,
// a key that moves a cursor) and hides at the next mouse press, in any
// window, until the keyboard moves the focus again. Focus that the program
// moves (a page shown or hidden, a window or sheet that comes up) keeps
// what showed, whatever reason Qt gives for it. Nothing shows before the
// keyboard is used.
class FocusCue {
public:
    // The focus went to a widget for `reason`.
    void focusMoved(Qt::FocusReason reason);
    // A key went down in the focused widget.
    void keyPressed(int key);
    // A mouse button (or a finger, or a pen) went down anywhere.
    void pointerPressed();

    bool shows() const { return m_shows; }

private:
    bool m_shows = false;
};
