#include "LayerShadow.h"

#include <QGraphicsDropShadowEffect>
#include <QWidget>

namespace LayerShadow {

QGraphicsDropShadowEffect* apply(QWidget& view, QSizeF offset, qreal radius, const QColor& color) {
    auto* shadow = new QGraphicsDropShadowEffect(&view);
    shadow->setOffset(offset.width(), offset.height());
    shadow->setBlurRadius(radius);
    shadow->setColor(color);
    view.setGraphicsEffect(shadow);
    return shadow;
}

} // namespace LayerShadow
