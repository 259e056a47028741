#include "LayerBackedView.h"

#include <QPainter>

LayerBackedView::LayerBackedView(CornerRule rule, QWidget* parent) : QWidget(parent), m_cornerRule(rule) {
    updateLayer();
}

void LayerBackedView::setBackgroundColor(const QColor& color) {
    m_backgroundColor = color;
    updateLayer();
}

void LayerBackedView::setCornerRadius(qreal radius) {
    m_cornerRadius = radius;
    updateLayer();
}

void LayerBackedView::setTopCorners(bool on) {
    m_topCorners = on;
    updateLayer();
}

void LayerBackedView::setBottomCorners(bool on) {
    m_bottomCorners = on;
    updateLayer();
}

void LayerBackedView::setLeftCorners(bool on) {
    m_leftCorners = on;
    updateLayer();
}

void LayerBackedView::setBorderWidth(qreal width) {
    m_borderWidth = width;
    updateLayer();
}

void LayerBackedView::setBorderColor(const QColor& color) {
    m_borderColor = color;
    updateLayer();
}

void LayerBackedView::updateLayer() {
    m_layer.background = m_backgroundColor;
    m_layer.borderWidth = m_borderWidth;
    m_layer.borderColor = m_borderColor;
    applyCornerRule(m_layer, m_cornerRule, m_cornerRadius, m_topCorners, m_bottomCorners);
    update();
}

void LayerBackedView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    m_layer.paint(painter, QRectF(rect()));
}
