#include "CustomImageView.h"

#include <QPainter>

CustomImageView::CustomImageView(QWidget* parent)
    : ShadowedLayerView(CornerRule::AllForBothOrNothing, parent) {
    setBorderColor(Qt::black);
}

void CustomImageView::setImage(const QImage& image) {
    m_image = image;
    updateGeometry();
    update();
}

void CustomImageView::setAlphaVal(qreal alpha) {
    m_alphaVal = alpha;
    update();
}

QSize CustomImageView::sizeHint() const {
    return m_image.isNull() ? QSize(0, 0) : m_image.deviceIndependentSize().toSize();
}

void CustomImageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setOpacity(m_alphaVal);
    const QRectF bounds(rect());
    LayerStyle fill = layerStyle();
    fill.borderWidth = 0;
    fill.paint(painter, bounds);
    if (!m_image.isNull()) {
        QSizeF drawn = m_image.deviceIndependentSize();
        if (drawn.width() > bounds.width() || drawn.height() > bounds.height())
            drawn.scale(bounds.size(), Qt::KeepAspectRatio);
        QRectF target(QPointF(0, 0), drawn);
        target.moveCenter(bounds.center());
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setClipPath(layerStyle().shape(bounds));
        painter.drawImage(target, m_image);
        painter.restore();
    }
    LayerStyle border = layerStyle();
    border.background = QColor();
    border.paint(painter, bounds);
}
