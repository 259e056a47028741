#include "TabButton.h"

#include "ButtonFace.h"

#include <QPainter>

TabButton::TabButton(QWidget* parent) : QPushButton(parent) {
    init();
}

TabButton::TabButton(const QString& title, QWidget* parent) : QPushButton(title, parent) {
    init();
}

void TabButton::init() {
    setFlat(true);
}

void TabButton::setSelected(bool selected) {
    m_selected = selected;
    applySelectionStyle();
}

void TabButton::applySelectionStyle() {
    QFont tabFont = font();
    tabFont.setPixelSize(12);
    tabFont.setWeight(m_selected ? QFont::Medium : QFont::Normal);
    setFont(tabFont);
    m_shownTitleColor = m_selected ? m_selectedTitleColor : m_titleColor;
    m_shownBackgroundColor = m_selected ? m_selectedBackgroundColor : m_backgroundColor;
    m_shownImage = m_selected ? m_selectedLeadingImage : m_leadingImage;
    updateGeometry();
    update();
}

void TabButton::setLeadingImage(const QImage& image) {
    m_leadingImage = image;
    if (!m_selected) {
        m_shownImage = image;
        update();
    }
}

void TabButton::setSelectedLeadingImage(const QImage& image) {
    m_selectedLeadingImage = image;
    if (m_selected) {
        m_shownImage = image;
        update();
    }
}

void TabButton::setAlignment(Qt::Alignment alignment) {
    m_alignment = alignment;
    update();
}

void TabButton::setCount(int count) {
    m_count = count;
    updateCountBadge();
}

void TabButton::updateCountBadge() {
    if (m_count < 1) {
        delete m_badge;
        return;
    }
    if (!m_badge) {
        m_badge = new CountBadge(this);
        placeCountBadge();
        m_badge->show();
    }
    m_badge->setCount(m_count);
}

void TabButton::placeCountBadge() {
    if (!m_badge)
        return;
    m_badge->move(width() - BadgeTrailingInset - CountBadge::Diameter, (height() - CountBadge::Diameter) / 2);
}

void TabButton::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    placeCountBadge();
}

QSize TabButton::sizeHint() const {
    ButtonFace face = ButtonFace::of(*this);
    face.image = m_shownImage;
    QSize size = face.sizeHint();
    if (m_badge)
        size.rwidth() += CountBadge::Diameter + BadgeTrailingInset;
    return size;
}

void TabButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setOpacity(ButtonFace::stateOpacity(*this));
    if (m_shownBackgroundColor.isValid())
        painter.fillRect(rect(), m_shownBackgroundColor);
    ButtonFace face = ButtonFace::of(*this);
    face.image = m_shownImage;
    face.alignment = m_alignment;
    if (m_shownTitleColor.isValid())
        face.titleColor = m_shownTitleColor;
    QRectF area(rect());
    if (m_badge)
        area.setRight(m_badge->geometry().left());
    face.paint(painter, area);
}
