#include "WindowSheet.h"

#include <QPainter>
#include <QPalette>
#include <QWidget>

#include <algorithm>

QSize WindowSheet::size(const QRect& window, const QSize& hint) {
    const int widest = std::max(MinimumWidth, window.width());
    return {std::clamp(hint.width(), MinimumWidth, widest), hint.height()};
}

QPoint WindowSheet::position(const QRect& window, const QSize& size) {
    return {window.left() + (window.width() - size.width()) / 2, window.top()};
}

void WindowSheet::place(QWidget& sheet, const QWidget& anchor) {
    const QWidget* window = anchor.window();
    const QRect content(window->mapToGlobal(QPoint(0, 0)), window->size());
    sheet.adjustSize();
    const QSize sized = size(content, sheet.sizeHint().expandedTo(sheet.minimumSizeHint()));
    sheet.resize(sized);
    sheet.move(position(content, sized));
}

void WindowSheet::paintFrame(QWidget& sheet, QPainter& painter) {
    const QPalette& palette = sheet.palette();
    painter.fillRect(sheet.rect(), palette.color(QPalette::Window));
    painter.setPen(palette.color(QPalette::Mid));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(sheet.rect().adjusted(0, 0, -1, -1));
}
