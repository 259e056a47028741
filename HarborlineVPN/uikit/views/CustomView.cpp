#include "CustomView.h"

#include "LayerShadow.h"

#include <QPainter>

CustomView::CustomView(QWidget* parent) : QWidget(parent) {
    updateLayer();
}

void CustomView::setBackgroundColor(const QColor& color) {
    m_backgroundColor = color;
    updateLayer();
}

void CustomView::setCornerRadius(qreal radius) {
    m_cornerRadius = radius;
    updateLayer();
}

void CustomView::setTopCorners(bool on) {
    m_topCorners = on;
    updateLayer();
}

void CustomView::setBottomCorners(bool on) {
    m_bottomCorners = on;
    updateLayer();
}

void CustomView::setBorderWidth(qreal width) {
    m_borderWidth = width;
    updateLayer();
}

void CustomView::setBorderColor(const QColor& color) {
    m_borderColor = color;
    updateLayer();
}

void CustomView::setShouldAddShadow(bool on) {
    m_shouldAddShadow = on;
    if (on)
        addShadow();
}

void CustomView::setShadowOffset(QSizeF offset) {
    m_shadowOffset = offset;
    if (m_shouldAddShadow)
        addShadow();
}

void CustomView::setShadowRadius(qreal radius) {
    m_shadowRadius = radius;
    if (m_shouldAddShadow)
        addShadow();
}

void CustomView::setShadowColor(const QColor& color) {
    m_shadowColor = color;
    if (m_shouldAddShadow)
        addShadow();
}

void CustomView::updateLayer() {
    m_layer.background = m_backgroundColor;
    m_layer.borderWidth = m_borderWidth;
    m_layer.borderColor = m_borderColor;
    applyCornerRule(m_layer, CornerRule::TopWinsForBoth, m_cornerRadius, m_topCorners, m_bottomCorners);
    update();
}

void CustomView::addShadow() {
    LayerShadow::apply(*this, m_shadowOffset, m_shadowRadius, m_shadowColor);
}

void CustomView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    m_layer.paint(painter, QRectF(rect()));
}
