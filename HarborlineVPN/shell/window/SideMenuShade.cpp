#include "SideMenuShade.h"

#include "AssetCatalog.h"
#include "Theme.h"

#include <QGraphicsBlurEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QPainter>

namespace {

QImage blurred(const QPixmap& source, qreal radius) {
    if (source.isNull())
        return {};
    QGraphicsScene scene;
    auto* item = new QGraphicsPixmapItem(source);
    auto* blur = new QGraphicsBlurEffect;
    blur->setBlurRadius(radius * source.devicePixelRatio() * 2);
    blur->setBlurHints(QGraphicsBlurEffect::QualityHint);
    item->setGraphicsEffect(blur);
    scene.addItem(item);
    QImage result(source.size(), QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    scene.render(&painter, QRectF(), QRectF(QPointF(0, 0), QSizeF(source.size())));
    painter.end();
    result.setDevicePixelRatio(source.devicePixelRatio());
    return result;
}

} // namespace

SideMenuShade::SideMenuShade(QWidget* screen, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("sideMenuShade"));
    setCursor(Qt::PointingHandCursor);
    if (screen && !screen->size().isEmpty())
        m_blurred = blurred(screen->grab(), BlurRadius);
}

void SideMenuShade::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!m_blurred.isNull())
        painter.drawImage(QPointF(0, 0), m_blurred);
    painter.fillRect(rect(), AssetCatalog::main().color(QStringLiteral("ShellSideMenuShade"), Theme::isDark(palette())));
}

void SideMenuShade::mousePressEvent(QMouseEvent* event) {
    event->accept();
    emit clicked();
}
