#include "ShadowedLayerView.h"

#include "LayerShadow.h"

ShadowedLayerView::ShadowedLayerView(CornerRule rule, QWidget* parent) : LayerBackedView(rule, parent) {}

void ShadowedLayerView::setShouldAddShadow(bool on) {
    m_shouldAddShadow = on;
    if (on)
        addShadow();
}

void ShadowedLayerView::setShadowOffset(QSizeF offset) {
    m_shadowOffset = offset;
    if (m_shouldAddShadow)
        addShadow();
}

void ShadowedLayerView::setShadowRadius(qreal radius) {
    m_shadowRadius = radius;
    if (m_shouldAddShadow)
        addShadow();
}

void ShadowedLayerView::setShadowColor(const QColor& color) {
    m_shadowColor = color;
    if (m_shouldAddShadow)
        addShadow();
}

void ShadowedLayerView::addShadow() {
    LayerShadow::apply(*this, m_shadowOffset, m_shadowRadius, m_shadowColor);
}
