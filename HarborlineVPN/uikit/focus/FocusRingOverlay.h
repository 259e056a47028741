#pragma once

#include "FocusRings.h"

#include <QWidget>

// The layer of a window that draws its focus rings: a child of the window,
// above everything else in it, that lets the mouse through and takes no
// focus. It covers the rings alone and paints only when they change (or
// when what lies beneath repaints). A ring is two-toned, the kit's
// "FocusRing" colour between two one-pixel halos of "FocusRingHalo", so
// that it stands out on light and on dark surroundings alike.
class FocusRingOverlay : public QWidget {
    Q_OBJECT

public:
    explicit FocusRingOverlay(QWidget& window);

    // Shows `rings` (in the window's coordinates); empty ones hide it.
    void showRings(const FocusRings& rings);

    // Puts the layer back above the window's other children.
    void raiseAboveSiblings();

    // Draws a ring whose outer edge is `outer`.
    static void paintRing(QPainter& painter, const QRect& outer, const QColor& line, const QColor& halo);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    FocusRings m_rings;
};
