#pragma once

#include <QRect>

class QModelIndex;

// An item delegate whose rows hold parts that the keyboard's cursor moves
// among (a row of tiles) says which part the cursor rests on: a focused
// list's ring then goes round that part, as round a control, rather than
// round the whole row.
class CursorPart {
public:
    virtual ~CursorPart() = default;

    // The part of the row of `index`, drawn into `row` (the list's viewport
    // coordinates), that the cursor rests on; empty: the whole row.
    virtual QRect cursorPart(const QModelIndex& index, const QRect& row) const = 0;

protected:
    CursorPart() = default;
    CursorPart(const CursorPart&) = default;
    CursorPart& operator=(const CursorPart&) = default;
};
