#include "CustomBoxView2.h"

#include "LayerShadow.h"
#include "Theme.h"

#include <QPainter>

CustomBoxView2::CustomBoxView2(QWidget* parent, AssetCatalog catalog)
    : QFrame(parent), m_catalog(std::move(catalog)) {
    applyCornerRule(m_corners, CornerRule::AllForBothOrNothing, CornerRadius, m_topCorners, m_bottomCorners);
}

void CustomBoxView2::setBackgroundColor(const QColor& color) {
    m_backgroundColor = color;
    update();
}

void CustomBoxView2::setBackgroundImagee(const QImage& image) {
    m_backgroundImage = image;
    update();
}

void CustomBoxView2::setTopCorners(bool on) {
    m_topCorners = on;
    applyCornerRule(m_corners, CornerRule::AllForBothOrNothing, CornerRadius, m_topCorners, m_bottomCorners);
    update();
}

void CustomBoxView2::setBottomCorners(bool on) {
    m_bottomCorners = on;
    applyCornerRule(m_corners, CornerRule::AllForBothOrNothing, CornerRadius, m_topCorners, m_bottomCorners);
    update();
}

void CustomBoxView2::setLeftCorners(bool on) {
    m_leftCorners = on;
    update();
}

void CustomBoxView2::setIsAddShadow(bool on) {
    m_isAddShadow = on;
    if (on)
        LayerShadow::apply(*this, QSizeF(0, 0), 20.0, QColor::fromRgbF(0, 0, 0, 0.08f));
}

LayerStyle CustomBoxView2::layerStyle() const {
    LayerStyle layer = m_corners;
    layer.background = m_catalog.color(QLatin1String(FillColorName), Theme::isDark(palette()));
    layer.contents = m_backgroundImage;
    return layer;
}

void CustomBoxView2::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    layerStyle().paint(painter, QRectF(rect()));
}
