#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QRectF>

class QPainter;

// The look of a kit view's own rectangle: fill, contents image, border and
// rounded corners on chosen edges. Views keep one, change it from their
// properties and paint it first in their paintEvent (children draw on top).
//
// The corner mask keeps the values the designers know from layer-backed
// views: 1 and 2 are the two bottom corners, 4 and 8 the two top ones, so 3
// rounds the bottom edge, 12 the top edge and 15 every corner.
struct LayerStyle {
    enum Corner { BottomLeftCorner = 1, BottomRightCorner = 2, TopLeftCorner = 4, TopRightCorner = 8 };
    static constexpr int BottomCorners = BottomLeftCorner | BottomRightCorner;
    static constexpr int TopCorners = TopLeftCorner | TopRightCorner;
    static constexpr int AllCorners = BottomCorners | TopCorners;

    QColor background; // invalid: no fill
    QImage contents;   // null: none; else stretched over the rectangle
    qreal cornerRadius = 0;
    int cornerMask = AllCorners;
    qreal borderWidth = 0;
    QColor borderColor; // invalid or transparent: no border
    bool clipsContents = true;

    // `rect` with the masked corners rounded.
    QPainterPath shape(const QRectF& rect) const;
    void paint(QPainter& painter, const QRectF& rect) const;
};

// How a view turns its `topCorners` and `bottomCorners` flags into a radius
// and a mask. Every rule sets the radius and the mask for one edge (12 for
// top only, 3 for bottom only); they differ for both edges and for neither.
enum class CornerRule {
    TopWinsForBoth,     // both: top edge only (12); neither: radius, mask kept
    AllForBoth,         // both: every corner (15); neither: radius, mask kept
    AllForBothOrNothing // both: every corner (15); neither: radius and mask kept
};
void applyCornerRule(LayerStyle& style, CornerRule rule, qreal radius, bool topCorners, bool bottomCorners);
