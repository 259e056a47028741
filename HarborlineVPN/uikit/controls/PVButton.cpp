#include "PVButton.h"

#include "ButtonFace.h"
#include "LayerStyle.h"

#include <AssetCatalog.h>

#include <QPainter>

PVButton::PVButton(QWidget* parent) : QPushButton(parent) {
    init();
}

PVButton::PVButton(const QString& title, QWidget* parent) : QPushButton(title, parent) {
    init();
}

void PVButton::init() {
    setFlat(true);
    // Connected first, so the image is back before any other receiver runs.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_revertOnClick)
            setImage(m_normalImage);
    });
}

void PVButton::setImage(const QImage& image) {
    m_image = image;
    updateGeometry();
    update();
}

void PVButton::setHoverable(bool on) {
    m_hoverable = on;
    m_tracksHover = on;
}

void PVButton::setCornerRadius(qreal radius) {
    m_cornerRadius = radius;
    update();
}

void PVButton::setTitleColor(const QColor& color) {
    m_titleColor = color;
    update();
}

void PVButton::setPointingHandCursor(bool on) {
    m_pointingHandCursor = on;
    if (on)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void PVButton::setBackgroundColor(const QColor& color) {
    m_backgroundColor = color;
    update();
}

void PVButton::setFilledActionStyle() {
    setMinimumHeight(40);
    setCornerRadius(8);
    // A deeper shade of the brand orange, under which the white title reads.
    const QColor fill = AssetCatalog::main().color(QStringLiteral("ActionFill"));
    setBackgroundColor(fill.isValid() ? fill : QColor(0xB5, 0x50, 0x11));
    setTitleColor(Qt::white);
    setPointingHandCursor(true);
}

void PVButton::enterEvent(QEnterEvent* event) {
    QPushButton::enterEvent(event);
    if (m_tracksHover)
        setImage(m_hoverImage);
}

void PVButton::leaveEvent(QEvent* event) {
    QPushButton::leaveEvent(event);
    if (m_tracksHover)
        setImage(m_normalImage);
}

QSize PVButton::sizeHint() const {
    ButtonFace face = ButtonFace::of(*this);
    face.image = m_image;
    return face.sizeHint();
}

void PVButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setOpacity(ButtonFace::stateOpacity(*this));
    LayerStyle layer;
    layer.background = m_backgroundColor;
    layer.cornerRadius = m_cornerRadius;
    layer.paint(painter, QRectF(rect()));
    ButtonFace face = ButtonFace::of(*this);
    face.image = m_image;
    if (m_titleColor.isValid())
        face.titleColor = m_titleColor;
    face.paint(painter, QRectF(rect()));
}
