#pragma once

#include <QRect>

class QWidget;

// Where the focus rings of a focused widget go, in its window's coordinates:
// one around the widget, just outside its edge, and in a list one inside its
// current row (or, where the row's delegate is a CursorPart, one just
// outside the part of the row the cursor rests on). Each is given by its outer edge; the ring is the Band pixels
// inside that edge. A ring stays within its window and within what shows of
// the scroll areas around the widget (and a row's within its list): at an
// edge it moves inwards, over the widget's own edge. A widget that does not
// show has no ring.
struct FocusRings {
    // A ring's width: a one-pixel halo on each side of a two-pixel line.
    static constexpr int Band = 4;
    // How far a ring's outer edge stands outside the widget.
    static constexpr int Outset = Band - 1;

    QRect control; // empty: no ring
    QRect row;     // empty: no row, or none shows

    static FocusRings of(const QWidget& focus);

    bool isEmpty() const { return control.isEmpty() && row.isEmpty(); }
    QRect bounds() const { return control.united(row); }
    bool operator==(const FocusRings&) const = default;
};
