#include "CustomBoxView.h"

#include <QPainter>

CustomBoxView::CustomBoxView(QWidget* parent) : QFrame(parent) {}

void CustomBoxView::setIsAddShadow(bool on) {
    m_isAddShadow = on;
    if (!on)
        return;
    m_layer.borderWidth = 0.5;
    m_layer.borderColor = QColor(Qt::darkGray);
    update();
}

void CustomBoxView::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    m_layer.paint(painter, QRectF(rect()));
}
