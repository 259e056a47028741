#include "CustomStackView.h"

#include <QPainter>

CustomStackView::CustomStackView(QWidget* parent) : QWidget(parent) {
    updateLayer();
}

void CustomStackView::setBackgroundColor(const QColor& color) {
    m_backgroundColor = color;
    updateLayer();
}

void CustomStackView::setCornerRadius(qreal radius) {
    m_cornerRadius = radius;
    updateLayer();
}

void CustomStackView::setTopCorners(bool on) {
    m_topCorners = on;
    updateLayer();
}

void CustomStackView::setBottomCorners(bool on) {
    m_bottomCorners = on;
    updateLayer();
}

void CustomStackView::setLeftCorners(bool on) {
    m_leftCorners = on;
    updateLayer();
}

void CustomStackView::setBorderWidth(qreal width) {
    m_borderWidth = width;
    updateLayer();
}

void CustomStackView::setBorderColor(const QColor& color) {
    m_borderColor = color;
    updateLayer();
}

void CustomStackView::updateLayer() {
    m_layer.background = m_backgroundColor;
    m_layer.borderWidth = m_borderWidth;
    m_layer.borderColor = m_borderColor;
    applyCornerRule(m_layer, CornerRule::AllForBoth, m_cornerRadius, m_topCorners, m_bottomCorners);
    update();
}

void CustomStackView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    m_layer.paint(painter, QRectF(rect()));
}
