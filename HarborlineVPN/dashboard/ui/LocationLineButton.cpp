#include "LocationLineButton.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>

namespace {

// Room for the focus ring around the flag and the name.
constexpr int HorizontalPadding = 4;
constexpr int VerticalPadding = 2;

} // namespace

LocationLineButton::LocationLineButton(const LocationHeaderView::Look& look, QWidget* parent)
    : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    // Tab reaches it; a click does not leave a ring behind.
    setFocusPolicy(Qt::TabFocus);
    m_header = new LocationHeaderView(look, this);
    // The whole line is the button's: clicks on the flag or the name too.
    m_header->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(HorizontalPadding, VerticalPadding, HorizontalPadding, VerticalPadding);
    layout->addWidget(m_header);
}

void LocationLineButton::paintEvent(QPaintEvent*) {
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1.0, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
}

void LocationLineButton::keyPressEvent(QKeyEvent* event) {
    // Space is the button's own; Return and Enter press it as well, as they
    // do a list's row.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (!event->isAutoRepeat())
            click();
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
