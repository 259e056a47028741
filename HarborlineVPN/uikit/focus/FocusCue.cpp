#include "FocusCue.h"

void FocusCue::focusMoved(Qt::FocusReason reason) {
    switch (reason) {
    case Qt::ShortcutFocusReason:
        m_shows = true;
        break;
    case Qt::MouseFocusReason:
        m_shows = false;
        break;
    // Qt gives these also when the program hides the focused widget or a
    // window comes up and focuses its first control: only the key counts.
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
    case Qt::OtherFocusReason:
    case Qt::NoFocusReason:
        break;
    }
}

void FocusCue::keyPressed(int key) {
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        m_shows = true;
        break;
    default:
        break;
    }
}

void FocusCue::pointerPressed() {
    m_shows = false;
}
