#pragma once

#include <QColor>
#include <QSizeF>

class QGraphicsDropShadowEffect;
class QWidget;

// The drop shadow of a kit view.
namespace LayerShadow {

// Gives `view` a fresh drop shadow (replacing any effect it had): `offset`
// in the view's coordinates (a positive height moves it down), `radius` the
// blur radius. Returns the effect, which the view owns.
QGraphicsDropShadowEffect* apply(QWidget& view, QSizeF offset, qreal radius, const QColor& color);

} // namespace LayerShadow
