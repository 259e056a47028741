#include "CustomButton.h"

#include "ButtonFace.h"
#include "LayerStyle.h"

#include <QPainter>

CustomButton::CustomButton(QWidget* parent) : QPushButton(parent) {
    init();
}

CustomButton::CustomButton(const QString& title, QWidget* parent) : QPushButton(title, parent) {
    init();
}

void CustomButton::init() {
    setFlat(true);
}

void CustomButton::setBackgroundColor(const QColor& color) {
    m_backgroundColor = color;
    update();
}

void CustomButton::setRoundCorners(bool on) {
    m_roundCorners = on;
    if (!on)
        return;
    m_cornerRadius = height() / 10.0;
    update();
}

void CustomButton::setEnableGradient(bool on) {
    m_enableGradient = on;
    if (!on)
        return;
    m_drawsGradient = true;
    update();
}

QLinearGradient CustomButton::gradient(qreal width) {
    QLinearGradient gradient(QPointF(0.4 * width, 0), QPointF(1.4 * width, 0));
    gradient.setColorAt(0, gradientStartColor());
    gradient.setColorAt(1, gradientEndColor());
    return gradient;
}

QSize CustomButton::sizeHint() const {
    return ButtonFace::of(*this).sizeHint();
}

void CustomButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setOpacity(ButtonFace::stateOpacity(*this));
    const QRectF bounds(rect());
    LayerStyle layer;
    layer.background = m_backgroundColor;
    layer.cornerRadius = m_cornerRadius;
    layer.paint(painter, bounds);
    if (m_drawsGradient) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(layer.shape(bounds), gradient(bounds.width()));
        painter.restore();
    }
    ButtonFace::of(*this).paint(painter, bounds);
}
