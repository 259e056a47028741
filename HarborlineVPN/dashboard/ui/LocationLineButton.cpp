#include "LocationLineButton.h"

#include <QHBoxLayout>

namespace {

// Room around the flag and the name.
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
    // The header draws the line; the focus ring is the kit's (KeyboardFocus).
}
