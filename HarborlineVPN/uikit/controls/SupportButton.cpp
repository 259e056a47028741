#include "SupportButton.h"

#include "ButtonFace.h"
#include "LayerStyle.h"

#include <QPainter>

SupportButton::SupportButton(QWidget* parent, const QColor& deselectedColor)
    : QPushButton(parent), m_deselectedColor(deselectedColor),
      m_currentColor(deselectedColor.isValid() ? deselectedColor : QColor(Qt::transparent)) {
    setFlat(true);
}

SupportButton::SupportButton(const QString& title, QWidget* parent) : SupportButton(parent) {
    setText(title);
}

void SupportButton::setSelectedColor(const QColor& color) {
    m_selectedColor = color;
    update();
}

void SupportButton::setDeselectedColor(const QColor& color) {
    m_deselectedColor = color;
    update();
}

void SupportButton::setRoundCorners(bool on) {
    m_roundCorners = on;
    if (!on)
        return;
    m_cornerRadius = m_round;
    update();
}

void SupportButton::setCurrentColor(const QColor& color) {
    m_currentColor = color;
    update();
}

void SupportButton::applyBorder() {
    m_borderWidth = BorderWidth;
    update();
}

void SupportButton::removeBorder() {
    m_borderWidth = 0;
    update();
}

QSize SupportButton::sizeHint() const {
    return ButtonFace::of(*this).sizeHint();
}

void SupportButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setOpacity(ButtonFace::stateOpacity(*this));
    LayerStyle layer;
    layer.background = m_currentColor;
    layer.cornerRadius = m_cornerRadius;
    layer.borderWidth = m_borderWidth;
    layer.borderColor = borderColor();
    layer.paint(painter, QRectF(rect()));
    ButtonFace::of(*this).paint(painter, QRectF(rect()));
}
