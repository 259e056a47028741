#include "ButtonFace.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QPainter>

ButtonFace ButtonFace::of(const QAbstractButton& button) {
    ButtonFace face;
    face.title = button.text();
    face.font = button.font();
    face.titleColor = button.palette().color(QPalette::ButtonText);
    return face;
}

qreal ButtonFace::stateOpacity(const QAbstractButton& button) {
    if (!button.isEnabled())
        return 0.5;
    if (button.isDown())
        return 0.75;
    return 1.0;
}

QSize ButtonFace::sizeHint() const {
    const QFontMetrics metrics(font);
    const QSizeF imageSize = image.isNull() ? QSizeF() : image.deviceIndependentSize();
    int width = title.isEmpty() ? 0 : metrics.horizontalAdvance(title);
    if (!image.isNull())
        width += int(imageSize.width()) + (title.isEmpty() ? 0 : ImageSpacing);
    const int height = std::max(metrics.height(), int(imageSize.height()));
    return QSize(width + 2 * Margin, height + 2 * Margin);
}

void ButtonFace::paint(QPainter& painter, const QRectF& bounds) const {
    const QRectF area = bounds.adjusted(Margin, 0, -Margin, 0);
    const QFontMetricsF metrics(font);
    QSizeF imageSize = image.isNull() ? QSizeF() : image.deviceIndependentSize();
    if (imageSize.height() > area.height())
        imageSize.scale(imageSize.width(), area.height(), Qt::KeepAspectRatio);
    const qreal spacing = (!image.isNull() && !title.isEmpty()) ? ImageSpacing : 0;
    const qreal titleWidth =
        std::min(metrics.horizontalAdvance(title), area.width() - imageSize.width() - spacing);
    const qreal contentWidth = imageSize.width() + spacing + titleWidth;

    qreal x = area.left() + (area.width() - contentWidth) / 2;
    if (alignment & Qt::AlignLeft)
        x = area.left();
    else if (alignment & Qt::AlignRight)
        x = area.right() - contentWidth;

    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!image.isNull()) {
        const QRectF target(QPointF(x, area.center().y() - imageSize.height() / 2), imageSize);
        painter.drawImage(target, image);
        x += imageSize.width() + spacing;
    }
    if (!title.isEmpty() && titleWidth > 0) {
        painter.setFont(font);
        painter.setPen(titleColor);
        const QRectF titleRect(x, area.top(), titleWidth, area.height());
        painter.drawText(titleRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                         metrics.elidedText(title, Qt::ElideRight, titleWidth));
    }
    painter.restore();
}
