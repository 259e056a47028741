#include "CustomImageView.h"

#include "LayerShadow.h"

#include <QPainter>

CustomImageView::CustomImageView(QWidget* parent) : QWidget(parent) {
    m_layer.borderColor = Qt::black;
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

void CustomImageView::setShouldAddShadow(bool on) {
    m_shouldAddShadow = on;
    if (on)
        addShadow();
}

void CustomImageView::setShadowOffset(QSizeF offset) {
    m_shadowOffset = offset;
    if (m_shouldAddShadow)
        addShadow();
}

void CustomImageView::setShadowRadius(qreal radius) {
    m_shadowRadius = radius;
    if (m_shouldAddShadow)
        addShadow();
}

void CustomImageView::setShadowColor(const QColor& color) {
    m_shadowColor = color;
    if (m_shouldAddShadow)
        addShadow();
}

void CustomImageView::setCornerRadius(qreal radius) {
    m_cornerRadius = radius;
    updateCorners();
}

void CustomImageView::setTopCorners(bool on) {
    m_topCorners = on;
    updateCorners();
}

void CustomImageView::setBottomCorners(bool on) {
    m_bottomCorners = on;
    updateCorners();
}

void CustomImageView::setLeftCorners(bool on) {
    m_leftCorners = on;
    update();
}

void CustomImageView::setBorderWidth(qreal width) {
    m_borderWidth = width;
    m_layer.borderWidth = width;
    update();
}

void CustomImageView::updateCorners() {
    applyCornerRule(m_layer, CornerRule::AllForBothOrNothing, m_cornerRadius, m_topCorners, m_bottomCorners);
    update();
}

void CustomImageView::addShadow() {
    LayerShadow::apply(*this, m_shadowOffset, m_shadowRadius, m_shadowColor);
}

QSize CustomImageView::sizeHint() const {
    return m_image.isNull() ? QSize(0, 0) : m_image.deviceIndependentSize().toSize();
}

void CustomImageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setOpacity(m_alphaVal);
    const QRectF bounds(rect());
    if (!m_image.isNull()) {
        QSizeF drawn = m_image.deviceIndependentSize();
        if (drawn.width() > bounds.width() || drawn.height() > bounds.height())
            drawn.scale(bounds.size(), Qt::KeepAspectRatio);
        QRectF target(QPointF(0, 0), drawn);
        target.moveCenter(bounds.center());
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setClipPath(m_layer.shape(bounds));
        painter.drawImage(target, m_image);
        painter.restore();
    }
    m_layer.paint(painter, bounds);
}
