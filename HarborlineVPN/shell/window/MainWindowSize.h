#pragma once

#include <QSize>

// The main window's fixed content size in logical pixels. The splash, the
// routing screen, the root controller, the tab bar and the screen container
// all lay themselves out at it.
inline QSize mainWindowSize() {
    return QSize(400, 600);
}
