#include "LayerStyle.h"

#include <QPainter>

#include <algorithm>

QPainterPath LayerStyle::shape(const QRectF& rect) const {
    QPainterPath path;
    const qreal radius = std::clamp(cornerRadius, 0.0, std::min(rect.width(), rect.height()) / 2.0);
    if (radius <= 0 || (cornerMask & AllCorners) == 0) {
        path.addRect(rect);
        return path;
    }
    const auto round = [this](int corner) { return (cornerMask & corner) != 0; };
    const qreal d = radius * 2;
    const QPointF topLeft = rect.topLeft();
    const QPointF topRight = rect.topRight();
    const QPointF bottomRight = rect.bottomRight();
    const QPointF bottomLeft = rect.bottomLeft();

    if (round(TopLeftCorner)) {
        path.moveTo(topLeft + QPointF(0, radius));
        path.arcTo(QRectF(topLeft, QSizeF(d, d)), 180, -90);
    } else {
        path.moveTo(topLeft);
    }
    if (round(TopRightCorner)) {
        path.lineTo(topRight - QPointF(radius, 0));
        path.arcTo(QRectF(topRight - QPointF(d, 0), QSizeF(d, d)), 90, -90);
    } else {
        path.lineTo(topRight);
    }
    if (round(BottomRightCorner)) {
        path.lineTo(bottomRight - QPointF(0, radius));
        path.arcTo(QRectF(bottomRight - QPointF(d, d), QSizeF(d, d)), 0, -90);
    } else {
        path.lineTo(bottomRight);
    }
    if (round(BottomLeftCorner)) {
        path.lineTo(bottomLeft + QPointF(radius, 0));
        path.arcTo(QRectF(bottomLeft - QPointF(0, d), QSizeF(d, d)), 270, -90);
    } else {
        path.lineTo(bottomLeft);
    }
    path.closeSubpath();
    return path;
}

void LayerStyle::paint(QPainter& painter, const QRectF& rect) const {
    if (rect.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath outline = shape(rect);
    if (background.isValid() && background.alpha() > 0)
        painter.fillPath(outline, background);
    if (!contents.isNull()) {
        painter.save();
        if (clipsContents)
            painter.setClipPath(outline);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect, contents);
        painter.restore();
    }
    if (borderWidth > 0 && borderColor.isValid() && borderColor.alpha() > 0) {
        // The border lies inside the rectangle, following its corners.
        const qreal inset = borderWidth / 2;
        LayerStyle inner = *this;
        inner.cornerRadius = std::max(0.0, cornerRadius - inset);
        painter.setPen(QPen(borderColor, borderWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(inner.shape(rect.adjusted(inset, inset, -inset, -inset)));
    }
    painter.restore();
}

void applyCornerRule(LayerStyle& style, CornerRule rule, qreal radius, bool topCorners, bool bottomCorners) {
    if (topCorners && bottomCorners) {
        style.cornerRadius = radius;
        style.cornerMask =
            rule == CornerRule::TopWinsForBoth ? LayerStyle::TopCorners : LayerStyle::AllCorners;
    } else if (topCorners) {
        style.cornerRadius = radius;
        style.cornerMask = LayerStyle::TopCorners;
    } else if (bottomCorners) {
        style.cornerRadius = radius;
        style.cornerMask = LayerStyle::BottomCorners;
    } else if (rule != CornerRule::AllForBothOrNothing) {
        style.cornerRadius = radius;
    }
}
