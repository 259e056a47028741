#include "CustomGradientView.h"

#include "LayerStyle.h"

#include <QLinearGradient>
#include <QPainter>

CustomGradientView::CustomGradientView(QWidget* parent) : QWidget(parent) {}

void CustomGradientView::setCornerRadius(qreal radius) {
    m_cornerRadius = radius;
    update();
}

void CustomGradientView::setIsSolidColor(bool on) {
    m_isSolidColor = on;
    update();
}

void CustomGradientView::setBgColor(const QColor& color) {
    m_bgColor = color;
    update();
}

void CustomGradientView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF bounds(rect());
    if (m_isSolidColor) {
        painter.fillRect(bounds, m_bgColor);
        return;
    }
    // Both stops are the brand colour: the gradient is the designers' way
    // of drawing a flat panel that a later design may shade.
    QLinearGradient gradient(bounds.topLeft(), bounds.bottomLeft());
    gradient.setColorAt(0, brandColor());
    gradient.setColorAt(1, brandColor());
    LayerStyle layer;
    layer.cornerRadius = m_cornerRadius;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(layer.shape(bounds), gradient);
}
