#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QPainter;
class QWidget;

// A small panel presented as a sheet of the window it belongs to: a
// frameless window laid over that window, as wide as its content asks (at
// least MinimumWidth, at most the window's width), centred horizontally on
// the window and hanging from the top of its content, with a thin frame.
class WindowSheet {
public:
    static constexpr int MinimumWidth = 240;

    // Where a sheet of `size` stands over a window whose content covers
    // `window` (both in screen coordinates).
    static QPoint position(const QRect& window, const QSize& size);
    // The size a sheet whose content asks for `hint` takes over `window`.
    static QSize size(const QRect& window, const QSize& hint);
    // Sizes `sheet` for its content and lays it over the window of `anchor`.
    static void place(QWidget& sheet, const QWidget& anchor);
    // The sheet's background and frame, in the palette's colours.
    static void paintFrame(QWidget& sheet, QPainter& painter);
};
